/*
 * Tests the enquiry's three outputs (the mail message, the printed form and the spreadsheet) by
 * sending movie words to the enquiry players. Each test reads the platform's event log, the
 * clipboard and AppState. The fixture's helpers add the two usual rows and fill the user details.
 * Tests then clear the log just before the word under test, so each expected event list starts at
 * that word. Expected mail text is built from the shared header and row strings, so a change to
 * the message layout touches those constants and the encoded body in the mailto test together.
 */
#include <gtest/gtest.h>

#include "enquiry/message_text.h"
#include "enquiry_fixture.h"

namespace pv::testing {
namespace {

// Adds row helpers and log readers to EnquiryTest; every test here shares its state through t.
class EnquiryOutputs : public EnquiryTest {
  protected:
    // The two rows of the usual example: one from the home page with the finish accepted as
    // "Any", one from a product sheet.
    void addTwoRows() {
        // The empty finish makes the first add stop with the "No Finish" question and put "Any" in
        // the box, so only the second identical send adds the row.
        fillForm("10", "M6", "Nut", "Brass", "");
        send("AddFlash", "osm_addpart");
        send("AddFlash", "osm_addpart");
        // The sheet fills description, material and finish, so only size and quantity are typed
        // for the second row, which also takes the sheet's reference HB-7.
        showSheet("Hex bolt", "Steel", "Zinc");
        t.form().PartSizeBox.setText("M8 x 30");
        t.form().PartQtyBox.setText("100");
        send("AddFlash", "osm_addpart");
        ASSERT_EQ(t.state().EnqCount, 2);
        // Cleared so that a test sees neither the finish question nor the adds, only what its own
        // word causes.
        t.platform.log().clear();
    }
    // Sets every state field the mail header and the print variables read; the fax stays empty to
    // show that an empty field keeps its label.
    void fillUserDetails() {
        AppState& s = t.state();
        s.UserName = "Ann Smith";
        s.UserPosition = "Buyer";
        s.UserTel = "01234 567890";
        s.UserFax = "";
        s.UserEmail = "ann@example.org";
        s.UserCompany = "Acme Ltd";
        s.UserAddress1 = "1 High Street";
        s.UserAddress2 = "Leeds";
        s.UserPostCode = "LS1 1AA";
        s.UserCountry = "UK";
        s.UserRef = "A17";
    }
    // Turns each logged call on the named player into its operation followed by its arguments,
    // strings bare and other values dumped as JSON, so an op GotoFrame with args [21] reads
    // "GotoFrame 21".
    std::vector<std::string> playerOps(const std::string& name) const {
        std::vector<std::string> ops;
        for (const auto& e : t.platform.log().ofKind("player")) {
            if (e.data["name"] != name) continue;
            std::string op = e.data["op"];
            for (const auto& arg : e.data["args"])
                op += " " + (arg.is_string() ? arg.get<std::string>() : arg.dump());
            ops.push_back(op);
        }
        return ops;
    }
    // Kinds of every logged event in order, used to check the exact sequence of player, sleep,
    // copy, clipboard and shell.
    std::vector<std::string> eventKinds() const {
        std::vector<std::string> kinds;
        for (const auto& e : t.platform.log().events()) kinds.push_back(e.kind);
        return kinds;
    }
};

// Each label sits on its own CRLF line, and a blank line separates the header from the rows. Ref
// is the user's reference followed by "/" and the program version 2.1 (A17/2.1).
const std::string kFullHeader =
    "\r\nEnquiry from:\r\nName: Ann Smith\r\nPosition: Buyer\r\nTel: 01234 567890\r\nFax: \r\n"
    "E-mail: ann@example.org\r\nCompany: Acme Ltd\r\nAddress: 1 High Street\r\nAddress: Leeds\r\n"
    "Post/Zip Code: LS1 1AA\r\nCountry: UK\r\nRef: A17/2.1\r\n\r\n";
// With no details every label still appears empty, and Ref keeps its "/2.1".
const std::string kEmptyHeader =
    "\r\nEnquiry from:\r\nName: \r\nPosition: \r\nTel: \r\nFax: \r\nE-mail: \r\nCompany: \r\nAddress: \r\n"
    "Address: \r\nPost/Zip Code: \r\nCountry: \r\nRef: /2.1\r\n\r\n";
// Each row joins quantity, size, description, material, finish and reference with " - ". The
// home-page row shows "Any" for the finish left empty and "None" where no reference exists.
const std::string kTwoRowLines =
    "10 - M6 - Nut - Brass - Any - None\r\n100 - M8 x 30 - Hex bolt - Steel - Zinc - HB-7\r\n";

TEST_F(EnquiryOutputs, EmailGoesThroughConfirmationClipboardShellAndWait) {
    fillUserDetails();
    addTwoRows();
    send("EnqFlash", "osm_preemail");
    // Frame 6 of PreExcelFlash is the mail confirmation; the spreadsheet one is frame 1.
    EXPECT_EQ(t.player("PreExcelFlash").CurrentFrame(), 6);
    EXPECT_TRUE(t.form().PreExcelBox.visible());
    t.platform.log().clear();
    // A non-zero count lets the test see that sending the message resets the wait to 0.
    t.state().WaitTicks = 7;

    send("PreExcelFlash", "osm_email");

    // The email word moves the confirmation player to frame 21 and plays it.
    EXPECT_EQ(playerOps("PreExcelFlash"), (std::vector<std::string>{"GotoFrame 21", "Play"}));
    // The clipboard is filled before the shell opens the mailto target, and a sleep comes before
    // both.
    EXPECT_EQ(eventKinds(), (std::vector<std::string>{"player", "player", "sleep", "clipboard", "shell"}));
    EXPECT_EQ(t.platform.clipboardText(), kFullHeader + kTwoRowLines);
    const auto shell = t.platform.log().ofKind("shell").at(0).data;
    EXPECT_EQ(shell["file"], t.state().ShellTarget);
    EXPECT_EQ(shell["verb"], "");
    EXPECT_EQ(shell["show"], 0);
    EXPECT_EQ(t.state().WaitTicks, 0);
    // Timer3 runs the wait for the mail window after the shell call.
    EXPECT_TRUE(t.form().Timer3->enabled());
}

TEST_F(EnquiryOutputs, EmailWithEmptyUserDetailsKeepsEveryLabel) {
    addTwoRows();
    // The state's details stay empty, so the header shows empty fields: the message is built from
    // AppState, not from the boxes.
    t.form().PVNameBox.setText("Typed");  // the contact boxes only show the details
    send("PreExcelFlash", "osm_email");
    EXPECT_EQ(t.platform.clipboardText(), kEmptyHeader + kTwoRowLines);
}

// The subject is placed as it stands while the body is percent-encoded: CR LF gives %0D%0A, a
// space %20, a colon %3A and a slash %2F.
TEST_F(EnquiryOutputs, MailAddressCarriesTheSubjectAsIsAndTheBodyEncoded) {
    addRow("10", "M6");
    send("PreExcelFlash", "osm_email");
    EXPECT_EQ(
        t.state().ShellTarget,
        "mailto:sales@example.com?subject=Enquiry from Partvane&body="
        "%0D%0AEnquiry%20from%3A%0D%0AName%3A%20%0D%0APosition%3A%20%0D%0ATel%3A%20%0D%0AFax%3A%20%0D%0A"
        "E-mail%3A%20%0D%0ACompany%3A%20%0D%0AAddress%3A%20%0D%0AAddress%3A%20%0D%0A"
        "Post%2FZip%20Code%3A%20%0D%0ACountry%3A%20%0D%0ARef%3A%20%2F2.1%0D%0A%0D%0A"
        "10%20-%20M6%20-%20Nut%20-%20Brass%20-%20Any%20-%20None%0D%0A");
}

// Letters, digits and - . _ ~ pass through. Every other byte, including each byte of a two-byte
// UTF-8 character, becomes % and two upper-case hex digits.
TEST(PercentEncoding, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(enquiry::percentEncode("Az09-._~ &?=%+/\t\r\n\xC3\xA9"),
              "Az09-._~%20%26%3F%3D%25%2B%2F%09%0D%0A%C3%A9");
    // An empty address and body still leave the "?subject=" and "&body=" parts in place.
    EXPECT_EQ(enquiry::mailtoAddress("", enquiry::kFeedbackSubject, ""),
              "mailto:?subject=Feedback on Partvane&body=");
}

TEST_F(EnquiryOutputs, PrintSetsHeaderThenFiveVariablesPerRow) {
    fillUserDetails();
    addRows(3);
    // Only row 2 gets a reference, so part2x shows it and the other rows show None.
    t.state().EnqItems[2][6] = "HB-7";
    t.platform.log().clear();
    send("EnqFlash", "osm_print");

    // The movie is loaded from the installation folder and played. Next come the header variables,
    // then five variables per row numbered from 1, in the order quantity, size, description,
    // reference, finish, and a closing Play.
    const std::vector<std::string> expected{
        "Movie /opt/pv",
        "Play",
        "Movie /opt/pv/resources/faxenqtest.swf",
        "SetVariable enqtotqty 3",
        "SetVariable KRVersionx 2.1",
        "SetVariable KRRefx A17",
        "SetVariable Thedatex 5 Mar 2026",
        "SetVariable PVCoNamex Acme Ltd",
        "SetVariable PVNamex Ann Smith",
        "SetVariable PVFaxx ",
        "SetVariable PVTelx 01234 567890",
        "SetVariable PVMailx ann@example.org",
        "SetVariable PVAdd1x 1 High Street",
        "SetVariable PVAdd2x Leeds",
        "SetVariable PVZipx LS1 1AA",
        "SetVariable PVCountryx UK",
        "SetVariable Quantity1x 1",
        "SetVariable size1x M1",
        "SetVariable desc1x Nut",
        "SetVariable part1x None",
        "SetVariable fin1x Any",
        "SetVariable Quantity2x 2",
        "SetVariable size2x M2",
        "SetVariable desc2x Nut",
        "SetVariable part2x HB-7",
        "SetVariable fin2x Any",
        "SetVariable Quantity3x 3",
        "SetVariable size3x M3",
        "SetVariable desc3x Nut",
        "SetVariable part3x None",
        "SetVariable fin3x Any",
        "Play",
    };
    EXPECT_EQ(playerOps("FlashPrint"), expected);
    // No variables are set past EnqCount, so a fourth row's names never appear.
    EXPECT_EQ(t.player("FlashPrint").variables().count("Quantity4x"), 0u);
    EXPECT_EQ(t.state().EnqCount, 3);
}

// The day has no leading zero, the month name comes from the platform's abbreviations indexed from
// 0 (month 12 reads entry 11), and the year is given in full.
TEST_F(EnquiryOutputs, PrintDateUsesTheUsersMonthNames) {
    addRows(1);
    t.platform.todayDate = {2031, 12, 9};
    t.platform.settings.monthAbbreviations[11] = "déc.";
    send("EnqFlash", "osm_print");
    EXPECT_EQ(t.player("FlashPrint").variables().at("Thedatex"), "9 déc. 2031");
}

// In krf form the print movie comes from resources/krfs with the .krf extension instead of .swf.
TEST_F(EnquiryOutputs, KrfFormPrintsFromTheKrfsFolder) {
    addRows(1);
    t.state().UseKrfMovies = true;
    send("EnqFlash", "osm_print");
    EXPECT_EQ(t.player("FlashPrint").movie(), "/opt/pv/resources/krfs/faxenqtest.krf");
}

TEST_F(EnquiryOutputs, SpreadsheetPastesTabSeparatedRowsIntoACopyOfTheTemplate) {
    addTwoRows();
    send("EnqFlash", "osm_preexcel");
    EXPECT_EQ(t.player("PreExcelFlash").CurrentFrame(), 1);
    EXPECT_TRUE(t.form().PreExcelBox.visible());
    t.platform.log().clear();

    send("PreExcelFlash", "osm_excel");

    // The spreadsheet word goes to frame 11, where the mail word goes to frame 21.
    EXPECT_EQ(playerOps("PreExcelFlash"), (std::vector<std::string>{"GotoFrame 11", "Play"}));
    // Unlike the mail path, a copy of the template is made between the sleep and the clipboard.
    EXPECT_EQ(eventKinds(),
              (std::vector<std::string>{"player", "player", "sleep", "copy", "clipboard", "shell"}));
    // Spreadsheet rows are tab-separated and CRLF-ended, with no header, in the same column order
    // as the mail lines.
    EXPECT_EQ(t.platform.clipboardText(),
              "10\tM6\tNut\tBrass\tAny\tNone\r\n100\tM8 x 30\tHex bolt\tSteel\tZinc\tHB-7\r\n");
    // The same rows as the table that goes beside the text.
    EXPECT_EQ(
        enquiry::spreadsheetCells(t.state()),
        (std::vector<std::vector<std::string>>{{"10", "M6", "Nut", "Brass", "Any", "None"},
                                               {"100", "M8 x 30", "Hex bolt", "Steel", "Zinc", "HB-7"}}));
    // The spreadsheet program opens a copy named as the template, never the installation's file.
    const auto copy = t.platform.log().ofKind("copy").at(0).data;
    EXPECT_EQ(copy["file"], "/opt/pv/resources/krenq.xls");
    EXPECT_EQ(t.state().ShellTarget, copy["copy"]);
    // The copy keeps the template's file name but lies outside the installation folder, so the
    // template itself is never opened.
    EXPECT_TRUE(t.state().ShellTarget.ends_with("/krenq.xls"));
    EXPECT_FALSE(t.state().ShellTarget.starts_with("/opt/pv/"));
    const auto shell = t.platform.log().ofKind("shell").at(0).data;
    EXPECT_EQ(shell["file"], t.state().ShellTarget);
    EXPECT_EQ(shell["verb"], "");
    EXPECT_EQ(shell["show"], 0);
    // Timer4 runs the wait for the spreadsheet window, as Timer3 does for the mail window.
    EXPECT_TRUE(t.form().Timer4->enabled());
}

TEST_F(EnquiryOutputs, EachSpreadsheetOpensAFreshCopyAndNoCopyOpensNothing) {
    addRows(1);
    send("EnqFlash", "osm_excel");
    const std::string first = t.state().ShellTarget;
    send("PreExcelFlash", "osm_giveupexcel");
    // A second spreadsheet request makes a second copy at a different path.
    send("EnqFlash", "osm_excel");
    EXPECT_NE(t.state().ShellTarget, first);
    EXPECT_EQ(t.platform.log().ofKind("copy").size(), 2u);
    send("PreExcelFlash", "osm_giveupexcel");

    t.platform.log().clear();
    // With copies refused, nothing is opened and the player shows frame 16. A window left over
    // from an earlier copy must then receive no keys when time passes.
    t.platform.refuseCopies = true;
    t.platform.openOutsideWindow("krenq.xls - Sheet");  // an earlier copy still open
    send("EnqFlash", "osm_excel");
    EXPECT_TRUE(t.platform.log().ofKind("shell").empty());
    EXPECT_EQ(t.player("PreExcelFlash").CurrentFrame(), 16);
    t.advance(5000);
    EXPECT_TRUE(t.platform.log().ofKind("sendkeys").empty()) << "no rows for an earlier copy";
}

// With no rows, osm_excel sent straight from EnqFlash raises no "No Items" message and still opens
// a copy with an empty clipboard; only osm_preexcel checks for rows.
TEST_F(EnquiryOutputs, SpreadsheetFromTheEnquiryMovieSkipsTheRowCheck) {
    send("EnqFlash", "osm_excel");
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_EQ(t.platform.log().ofKind("shell").size(), 1u);
    EXPECT_EQ(t.platform.log().ofKind("clipboard").at(0).data["text"], "");
}

TEST_F(EnquiryOutputs, GivingUpStopsBothWaits) {
    addRows(1);
    send("PreExcelFlash", "osm_email");
    send("EnqFlash", "osm_excel");
    ASSERT_TRUE(t.form().Timer3->enabled());
    ASSERT_TRUE(t.form().Timer4->enabled());
    t.form().PreExcelBox.setVisible(true);
    // One give-up word stops both the mail and the spreadsheet waits and hides the confirmation
    // panel.
    send("PreExcelFlash", "osm_giveupexcel");
    EXPECT_FALSE(t.form().Timer3->enabled());
    EXPECT_FALSE(t.form().Timer4->enabled());
    EXPECT_FALSE(t.form().PreExcelBox.visible());

    t.platform.openOutsideWindow("krenq.xls - Sheet");
    t.advance(5000);
    // A matching window that opens after giving up gets no keys.
    EXPECT_TRUE(t.platform.log().ofKind("sendkeys").empty());
}

}  // namespace
}  // namespace pv::testing
