/*
 * Tests the feedback form. It covers the email text built from the views, suggested products and
 * copies boxes under a header of the user's details, the frames and timers used while that email
 * goes out, the printed version handed to the FlashPrint player, and the copies box with the two
 * option buttons that follow it. The email text is read from the clipboard after
 * osm_emailfeedback, so each send replaces the one before.
 */
#include <gtest/gtest.h>

#include "enquiry_fixture.h"

namespace pv::testing {
namespace {

class FeedbackForm : public EnquiryTest {
  protected:
    Control& qty() { return t.form().txtQty; }
    // Option 0 is the one chosen by a positive number of copies and option 1 the one chosen by
    // zero, as the tests below show.
    Control& option(int i) { return *t.form().optCopy1[static_cast<std::size_t>(i)]; }
    void type(Control& box, const std::string& keys) {
        // Sends each character as a key press, turning a newline into a carriage return so it acts
        // as Enter.
        for (const char c : keys) box.userTypeChar(c == '\n' ? U'\r' : static_cast<char32_t>(c));
    }
    std::string feedbackEmail() {
        send("PreExcelFlash", "osm_emailfeedback");
        return t.platform.clipboardText();
    }
};

// The header the cases below expect for user Ann with reference A17; the Ref line joins the user
// reference and VersionText 2.1 with a slash.
const std::string kHeader =
    "\r\nFeedback from:\r\nName: Ann\r\nPosition: \r\nTel: \r\nFax: \r\nE-mail: \r\nCompany: \r\n"
    "Address: \r\nAddress: \r\nPost/Zip Code: \r\nCountry: \r\nRef: A17/2.1\r\n\r\n";

TEST_F(FeedbackForm, EmailTextFollowsWhatWasTyped) {
    struct Case {
        const char* views;
        const char* products;
        const char* copies;
        std::string after;  // the text after the user-detail header
    };
    // Copies above zero add the print request paragraph; zero or a negative number add nothing.
    // Empty views still write the Views heading and its blank lines. Suggested products get their
    // own section only when some are typed.
    const Case cases[] = {
        {"Good", "", "2",
         "Views\r\nGood\r\n\r\nPlease send 2 copy/copies of the printed version of this guide when it is "
         "ready.\r\n"
         "NB: These cost 15 Euros per copy. Invoice will be sent to the address above unless advised "
         "otherwise."},
        {"Good", "", "0", "Views\r\nGood\r\n\r\n"},
        {"", "Rivets\r\nPins", "", "Views\r\n\r\n\r\nSuggested products\r\nRivets\r\nPins\r\n\r\n"},
        {"OK", "", "-3", "Views\r\nOK\r\n\r\n"},
    };
    t.state().UserName = "Ann";
    t.state().UserRef = "A17";
    for (const Case& c : cases) {
        t.form().txtFeed1.setText(c.views);
        t.form().txtFeed2.setText(c.products);
        qty().setText(c.copies);
        EXPECT_EQ(feedbackEmail(), kHeader + c.after) << c.copies;
    }
}

// osm_preemail shows PreExcelBox on frame 31. Sending the email moves it to frame 36 and sleeps
// 1000 ms. It sets ShellTarget to a mailto link whose body starts with an encoded CRLF. It then
// enables Timer5 with WaitTicks at 0 and Timer3 off.
TEST_F(FeedbackForm, EmailGoesThroughTheFeedbackFramesAndTimer5) {
    Form1& f = t.form();
    send("feedFlash", "osm_preemail");
    EXPECT_EQ(t.player("PreExcelFlash").CurrentFrame(), 31);
    EXPECT_TRUE(f.PreExcelBox.visible());

    f.txtFeed1.setText("Fine");
    feedbackEmail();
    EXPECT_EQ(t.player("PreExcelFlash").CurrentFrame(), 36);
    EXPECT_EQ(t.platform.log().ofKind("sleep").at(0).data["ms"], 1000);
    EXPECT_EQ(
        t.state().ShellTarget.rfind("mailto:sales@example.com?subject=Feedback on Partvane&body=%0D%0A", 0),
        0u);
    EXPECT_TRUE(f.Timer5->enabled());
    EXPECT_FALSE(f.Timer3->enabled());
    EXPECT_EQ(t.state().WaitTicks, 0);

    send("PreExcelFlash", "osm_giveupexcel");  // ends the enquiry's waits only
    EXPECT_TRUE(f.Timer5->enabled());
}

// A newline typed in the views box and a CRLF pair in the products box both reach the print movie
// as a single carriage return. Other bytes pass through unchanged. The print request wording
// differs from the email's.
TEST_F(FeedbackForm, PrintHandsOverViewsProductsAndCopies) {
    Form1& f = t.form();
    type(f.txtFeed1, "Line one\nLine two");
    f.txtFeed2.setText(
        "Gr\xC3\xB6\xC3\x9F"
        "e\r\n\xE2\x82\xAC");
    qty().setText("2");
    send("feedFlash", "osm_print");

    const auto& vars = t.player("FlashPrint").variables();
    EXPECT_EQ(t.player("FlashPrint").movie(), "/opt/pv/resources/feedprint.swf");
    EXPECT_EQ(vars.at("enqtotqty"), "0");
    EXPECT_EQ(vars.at("Thedatex"), "5 Mar 2026");
    EXPECT_EQ(vars.at("viewsx"), "Line one\rLine two");
    EXPECT_EQ(vars.at("productsx"),
              "Gr\xC3\xB6\xC3\x9F"
              "e\r\xE2\x82\xAC");
    EXPECT_EQ(vars.at("printqtyx"),
              "Please send 2 copy/copies of the printed version of this guide when it is ready.\r"
              "NB: these cost 15 Euros per copy. Invoice will be sent to the above address unless advised "
              "otherwise.");
    EXPECT_TRUE(t.player("FlashPrint").playing());

    // With zero copies and the KRF movies, the krfs print movie is loaded and printqtyx is not set
    // at all.
    qty().setText("0");
    t.state().UseKrfMovies = true;
    send("feedFlash", "osm_print");
    EXPECT_EQ(t.player("FlashPrint").movie(), "/opt/pv/resources/krfs/feedprint.krf");
    EXPECT_EQ(t.player("FlashPrint").variables().count("printqtyx"), 0u);
}

// Each case starts from an empty box with both options off. Letters, dots, spaces and plus are
// rejected. A positive number picks option 0 and zero picks option 1. A lone minus ends up as 1
// with option 0. Backspace empties the box but leaves the option its digit chose. Text set through
// userSetText that is not a number also ends up as 1.
TEST_F(FeedbackForm, CopiesBoxTakesOnlyDigitsMinusAndBackspace) {
    struct Case {
        const char* keys;
        const char* text;
        int option;  // chosen option, -1 for none
    };
    const Case cases[] = {
        {"a. +", "", -1}, {"12", "12", 0}, {"-", "1", 0},  // a lone minus is not a number
        {"0", "0", 1},    {"5\b", "", 0},
    };
    t.form().FeedBox.setVisible(true);
    qty().userFocus();
    for (const Case& c : cases) {
        qty().setText("");
        option(0).setValue(0);
        option(1).setValue(0);
        type(qty(), c.keys);
        EXPECT_EQ(qty().text(), c.text) << c.keys;
        EXPECT_EQ(option(0).value() != 0, c.option == 0) << c.keys;
        EXPECT_EQ(option(1).value() != 0, c.option == 1) << c.keys;
    }
    qty().userSetText("ten");
    EXPECT_EQ(qty().text(), "1");
}

// Clicking option 1 sets the copies to 0. Focusing the box selects that one character, so typing 3
// replaces it and picks option 0. Clicking option 0 after option 1 turns zero copies into one and
// focuses the box. An empty box also becomes 1.
TEST_F(FeedbackForm, OptionsAndCopiesFollowEachOther) {
    t.form().FeedBox.setVisible(true);
    option(1).userClick();
    EXPECT_EQ(qty().text(), "0");

    qty().userFocus();
    EXPECT_EQ(qty().selLength(), 1);
    type(qty(), "3");
    EXPECT_EQ(qty().text(), "3");
    EXPECT_NE(option(0).value(), 0);

    option(1).userClick();
    option(0).userClick();  // zero copies become one
    EXPECT_EQ(qty().text(), "1");
    EXPECT_EQ(t.app->focus.focusedName(), "txtQty");

    qty().setText("");
    option(1).userClick();
    qty().setText("");
    option(0).userClick();
    EXPECT_EQ(qty().text(), "1");
}

TEST_F(FeedbackForm, HideClosesTheFormAndItsPanels) {
    Form1& f = t.form();
    for (Control* panel : {&f.FeedBox, &f.EnqShadow, &f.PreExcelBox}) panel->setVisible(true);
    // Hiding closes the feedback box together with the shadow and the pre-email panel.
    send("feedFlash", "osm_hide");
    EXPECT_FALSE(f.FeedBox.visible());
    EXPECT_FALSE(f.EnqShadow.visible());
    EXPECT_FALSE(f.PreExcelBox.visible());
}

}  // namespace
}  // namespace pv::testing
