/*
 * Tests the enquiry table: adding parts from the add form, the refusals for empty boxes and for a
 * full table, the scroll bar, and selecting, amending, deleting and clearing rows. Tests drive the
 * program through movie words and user actions on the form. They read EnqItems, EnqCount and
 * EnqSelRow from AppState, the form's lists and the logged message boxes. Rows are numbered from 1
 * because index 0 of every list is its header line. In a row, columns 1 to 6 hold quantity, size,
 * description, material, finish and reference, which row() returns in that order.
 */
#include <gtest/gtest.h>

#include "enquiry/table.h"
#include "enquiry_fixture.h"

namespace pv::testing {
namespace {

using Rows = std::vector<std::string>;

TEST_F(EnquiryTest, PartAddedOnASheetTakesThePageAndTheSheetReference) {
    showSheet("Hex bolt", "Steel", "Zinc");
    Form1& f = t.form();
    // Showing a sheet puts AddFlash on frame 5; a successful add moves it to frame 20 and plays
    // it.
    EXPECT_EQ(t.player("AddFlash").CurrentFrame(), 5);
    f.PartSizeBox.setText("M8 x 30");
    f.PartQtyBox.setText("100");

    send("AddFlash", "osm_addpart");

    EXPECT_EQ(t.state().EnqCount, 1);
    EXPECT_EQ(row(1), (Rows{"100", "M8 x 30", "Hex bolt", "Steel", "Zinc", "HB-7"}));
    EXPECT_EQ(t.player("AddFlash").CurrentFrame(), 20);
    EXPECT_TRUE(t.player("AddFlash").playing());
    // Each list keeps its header at index 0, and the new row follows it.
    EXPECT_EQ(f.EnqDescList.items(), (Rows{"Desc", "Hex bolt"}));
    EXPECT_EQ(f.EnqFinList.items(), (Rows{"Finish", "Zinc"}));
    EXPECT_EQ(f.PartSizeBox.text(), "M8 x 30");  // kept for the next size
    EXPECT_TRUE(messageBoxes().empty());
}

// The form is open when the page changes, so the boxes are refilled for the new page. A sheet
// focuses the size box; the home page empties all five boxes and focuses the description.
TEST_F(EnquiryTest, PageChangeRefillsTheFormAndFocusesItsFirstBox) {
    Form1& f = t.form();
    f.AddPartBox.setVisible(true);
    showSheet("Hex bolt", "Steel", "Zinc");
    EXPECT_EQ(t.app->focus.focusedName(), "PartSizeBox");

    fillForm("5", "M4", "Washer", "Nylon", "Black");
    showHomePage();
    enquiry::AddEnq(*t);
    // Frame 15 is the home page form; osm_whereto keeps the player there.
    EXPECT_EQ(t.player("AddFlash").CurrentFrame(), 15);
    for (Control* box : {&f.PartQtyBox, &f.PartSizeBox, &f.PartDescBox, &f.PartMatlBox, &f.PartFinishBox}) {
        EXPECT_EQ(box->text(), "") << box->name();
    }
    EXPECT_EQ(t.app->focus.focusedName(), "PartDescBox");

    send("AddFlash", "osm_whereto");
    EXPECT_EQ(t.player("AddFlash").CurrentFrame(), 15);
}

// The krfs intro counts as the home page only when UseKrfMovies is set, and the path must match
// with the same letter case.
TEST_F(EnquiryTest, KrfHomePageIsRecognisedOnlyInKrfForm) {
    t.form().MainFlash->setMovie("/opt/pv/resources/krfs/intro.krf");
    EXPECT_FALSE(enquiry::onHomePage(*t->form1.MainFlash, t.state()));
    t.state().UseKrfMovies = true;
    EXPECT_TRUE(enquiry::onHomePage(*t->form1.MainFlash, t.state()));
    t.form().MainFlash->setMovie("/opt/pv/resources/krfs/INTRO.KRF");
    EXPECT_FALSE(enquiry::onHomePage(*t->form1.MainFlash, t.state()));
}

// The checks run in the order description, material, size, quantity, and only the first empty box
// is reported. The first case has all four empty but names only the description. The third has
// description and material, so size is named before the empty quantity.
TEST_F(EnquiryTest, EmptyBoxesAreRefusedInOrderWithTheirMessageAndFocus) {
    struct Case {
        const char* qty;
        const char* size;
        const char* desc;
        const char* matl;
        const char* message;
        const char* title;
        const char* focused;
    };
    const Case cases[] = {
        {"", "", "", "", "Please enter a part description", "No Description", "PartDescBox"},
        {"1", "M6", "Nut", "", "Please enter the material", "No Material", "PartMatlBox"},
        {"", "", "Nut", "Brass", "Please enter the size required", "No Size", "PartSizeBox"},
        {"", "M6", "Nut", "Brass", "Please enter the quantity required", "No Quantity", "PartQtyBox"},
    };
    t.form().AddPartBox.setVisible(true);
    for (const Case& c : cases) {
        t.platform.log().clear();
        // Each refusal is an OK box with a question icon, focuses the empty box and adds nothing.
        addRow(c.qty, c.size, c.desc, c.matl, "Zinc");
        const auto boxes = messageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.title;
        EXPECT_EQ(boxes[0].data["text"], c.message);
        EXPECT_EQ(boxes[0].data["title"], c.title);
        EXPECT_EQ(boxes[0].data["buttons"], "ok");
        EXPECT_EQ(boxes[0].data["icon"], "question");
        EXPECT_EQ(t.app->focus.focusedName(), c.focused);
        EXPECT_EQ(t.state().EnqCount, 0);
    }
}

// An empty finish adds nothing. Instead it shows a message, writes "Any" and selects all three
// characters in the focused box.
TEST_F(EnquiryTest, EmptyFinishIsFilledWithAnyAndTheNextAddTakesIt) {
    t.form().AddPartBox.setVisible(true);
    fillForm("10", "M6", "Nut", "Brass", "");
    send("AddFlash", "osm_addpart");
    ASSERT_EQ(messageBoxes().size(), 1u);
    EXPECT_EQ(messageBoxes()[0].data["text"], "You have entered a finish so we assume you can accept any");
    EXPECT_EQ(messageBoxes()[0].data["title"], "No Finish");
    EXPECT_EQ(t.form().PartFinishBox.text(), "Any");
    EXPECT_EQ(t.app->focus.focusedName(), "PartFinishBox");
    EXPECT_EQ(t.form().PartFinishBox.selLength(), 3);  // typing replaces "Any"
    EXPECT_EQ(t.state().EnqCount, 0);

    send("AddFlash", "osm_addpart");
    EXPECT_EQ(row(1), (Rows{"10", "M6", "Nut", "Brass", "Any", "None"}));  // home page: no reference
    // Still one box: the second add asks nothing more.
    EXPECT_EQ(messageBoxes().size(), 1u);
}

// At fifty rows the fifty-first is refused with its own message, and row 51 stays empty. The
// quantity list holds 51 entries counting its header.
TEST_F(EnquiryTest, TheFiftyFirstPartIsRefused) {
    addRows(50);
    ASSERT_EQ(t.state().EnqCount, 50);
    // For 50 rows 42 rows lie past the first eight, and 42 × 240 = 10080; a step of 202 gives 50 ×
    // 202 = 10100.
    EXPECT_EQ(t.state().EnqScrollStep, 202);
    addRow("51", "M51");
    ASSERT_EQ(messageBoxes().size(), 1u);
    EXPECT_EQ(messageBoxes()[0].data["text"], "You can not have more than 50 items on your enquiry");
    EXPECT_EQ(messageBoxes()[0].data["title"], "Maximum 50 items");
    EXPECT_EQ(t.state().EnqCount, 50);
    EXPECT_EQ(row(50)[0], "50");
    EXPECT_EQ(row(51)[0], "");
    EXPECT_EQ(t.form().EnqQtyList.listCount(), 51);
}

TEST_F(EnquiryTest, NinthRowShowsTheScrollBarAndDeletingBackToEightHidesIt) {
    Form1& f = t.form();
    addRows(8);
    EXPECT_FALSE(f.VScroll1.visible());
    EXPECT_EQ(t.state().EnqScrollStep, 202);
    // The ninth row shows the scroll bar with max 9. The step becomes 26, since 9 × 26 = 234
    // against the 240 needed for one row past eight.
    addRows(1);
    EXPECT_TRUE(f.VScroll1.visible());
    EXPECT_EQ(f.VScroll1.max(), 9);
    EXPECT_EQ(t.state().EnqScrollStep, 26);

    f.VScroll1.userSetValue(9);
    // Every list moves up by value × step plus the base 205: 9 × 26 + 205 = 439.
    for (Control* list : f.enquiryLists()) EXPECT_DOUBLE_EQ(list->top(), -(9 * 26 + 205)) << list->name();

    f.EnqQtyList.userSelect(9);
    t.platform.queueAnswer(MsgAnswer::Yes);
    send("EnqFlash", "osm_delete");
    EXPECT_EQ(t.state().EnqCount, 8);
    EXPECT_FALSE(f.VScroll1.visible());
    EXPECT_EQ(f.VScroll1.value(), 0);
    // Deleting back to eight hides the bar and sets its value to 0, so the lists return to the
    // base -205.
    for (Control* list : f.enquiryLists()) EXPECT_DOUBLE_EQ(list->top(), -205) << list->name();
}

// Ten rows give a step of 48, since two rows past eight need 480. At ScreenScale 1.2 the base is
// 1.2 × 205 / 1.5 = 164, so value 2 gives -(96 + 164) = -260.
TEST_F(EnquiryTest, ScrollOffsetFollowsTheScreenScale) {
    AppState& s = t.state();
    addRows(10);
    s.ScreenScale = 1.2;
    s.DpiFactor = 1.5;
    t.form().VScroll1.userSetValue(2);
    EXPECT_DOUBLE_EQ(t.form().EnqSizeList.top(), -(2 * 48 + 1.2 * 205 / 1.5));
    s.ScreenScale = 1.6;
    t.form().VScroll1.userSetValue(3);
    // At scale 1.6 the base is a fixed 255 / 1.5 = 170, not 1.6 × 205 / 1.5, so value 3 gives
    // -(144 + 170) = -314.
    EXPECT_DOUBLE_EQ(t.form().EnqSizeList.top(), -(3 * 48 + 255 / 1.5));
}

// For 9 to 50 rows, rows × step must match (rows − 8) × 240 within 2.5% plus 1. Eighteen rows must
// reach at least 2400, and counts outside 9 to 50 give a step of 0.
TEST(ScrollSteps, EveryCountKeepsTheLastRowReachable) {
    for (int rows = 9; rows <= 50; ++rows) {
        const int range = rows * enquiry::scrollStepFor(rows);
        const int needed = (rows - 8) * 240;
        EXPECT_LE(std::abs(range - needed), needed * 25 / 1000 + 1) << rows;
    }
    EXPECT_GE(18 * enquiry::scrollStepFor(18), 10 * 240);
    EXPECT_EQ(enquiry::scrollStepFor(8), 0);
    EXPECT_EQ(enquiry::scrollStepFor(51), 0);
}

// A selection in any list selects the same index in every list and loads that row into the amend
// boxes.
TEST_F(EnquiryTest, ClickingAnyListSelectsTheRowEverywhere) {
    Form1& f = t.form();
    f.EnquiryBox.setVisible(true);
    addRow("10", "M6", "Nut", "Brass", "Any");
    addRow("20", "M8", "Bolt", "Steel", "Zinc");
    f.EnqMatlList.userSelect(2);
    for (Control* list : f.enquiryLists()) EXPECT_EQ(list->listIndex(), 2) << list->name();
    EXPECT_EQ(t.state().EnqSelRow, 2);
    EXPECT_EQ(amendBoxes(), (Rows{"20", "M8", "Bolt", "Steel", "Zinc"}));

    // Focusing a list moves focus to SelDescBox with its text "Bolt" selected, all 4 characters.
    f.EnqQtyList.userFocus();
    EXPECT_EQ(t.app->focus.focusedName(), "SelDescBox");
    EXPECT_EQ(f.SelDescBox.selLength(), 4);
}

// Index 0 is the header line: selecting it sets EnqSelRow to 0 and empties the amend boxes. Amend
// and delete then change nothing and ask nothing.
TEST_F(EnquiryTest, HeaderLineEmptiesTheAmendBoxesAndAmendAndDeleteDoNothing) {
    Form1& f = t.form();
    addRows(2);
    f.EnqSizeList.userSelect(1);
    f.EnqSizeList.userSelect(0);
    EXPECT_EQ(t.state().EnqSelRow, 0);
    EXPECT_EQ(amendBoxes(), (Rows{"", "", "", "", ""}));
    send("EnqFlash", "osm_amend");
    send("EnqFlash", "osm_delete");
    EXPECT_EQ(t.state().EnqCount, 2);
    EXPECT_EQ(row(1)[0], "1");
    EXPECT_TRUE(messageBoxes().empty());
}

// The amend boxes leave out the reference, so amending keeps HB-7. An empty material is written
// without a refusal.
TEST_F(EnquiryTest, AmendWritesTheBoxesBackAndKeepsTheReference) {
    Form1& f = t.form();
    showSheet("Hex bolt", "Steel", "Zinc");
    addRow("100", "M8");
    addRow("5", "M4");
    f.EnqDescList.userSelect(1);
    f.SelQtyBox.setText("250");
    f.SelMatlBox.setText("");
    send("EnqFlash", "osm_amend");
    EXPECT_EQ(row(1), (Rows{"250", "M8", "Nut", "", "Any", "HB-7"}));
    EXPECT_EQ(f.EnqQtyList.items()[1], "250");
    // The selection stays on the amended row after the lists are refilled.
    EXPECT_EQ(f.EnqFinList.listIndex(), 1);
    EXPECT_EQ(amendBoxes(), (Rows{"250", "M8", "Nut", "", "Any"}));
}

// Deleting row 2 of 4 moves rows 3 and 4 up with their references and empties row 4. The selection
// stays at 2, now showing the row that moved up.
TEST_F(EnquiryTest, DeleteMovesLaterRowsUpAndSelectsTheRowNowInPlace) {
    Form1& f = t.form();
    addRows(4);
    t.state().EnqItems[3][6] = "R3";
    f.EnqQtyList.userSelect(2);
    t.platform.queueAnswer(MsgAnswer::Yes);
    send("EnqFlash", "osm_delete");

    const auto boxes = messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].data["text"], "Are you sure you want to delete this item?");
    EXPECT_EQ(boxes[0].data["title"], "Are you sure?");
    EXPECT_EQ(boxes[0].data["buttons"], "yesno");
    // The yes/no question defaults to its second button, No.
    EXPECT_EQ(boxes[0].data["default"], 2);
    EXPECT_EQ(boxes[0].data["icon"], "question");

    EXPECT_EQ(t.state().EnqCount, 3);
    EXPECT_EQ(row(2), (Rows{"3", "M3", "Nut", "Brass", "Any", "R3"}));
    EXPECT_EQ(row(3)[0], "4");
    EXPECT_EQ(row(4), (Rows{"", "", "", "", "", ""}));
    EXPECT_EQ(f.EnqQtyList.items(), (Rows{"Qty", "1", "3", "4"}));
    EXPECT_EQ(t.state().EnqSelRow, 2);
    EXPECT_EQ(amendBoxes()[0], "3");
}

// Deleting the last row selects the row that is now last, here 3, in every list and in the amend
// boxes.
TEST_F(EnquiryTest, DeletingTheLastRowSelectsTheNewLastRow) {
    addRows(4);
    t.form().EnqFinList.userSelect(4);
    t.platform.queueAnswer(MsgAnswer::Yes);
    send("EnqFlash", "osm_delete");
    EXPECT_EQ(t.state().EnqCount, 3);
    EXPECT_EQ(t.state().EnqSelRow, 3);
    EXPECT_EQ(t.form().EnqDescList.listIndex(), 3);
    EXPECT_EQ(amendBoxes()[1], "M3");
}

TEST_F(EnquiryTest, DeletingTheOnlyRowLeavesNothingToAmend) {
    addRows(1);
    t.form().EnqQtyList.userSelect(1);
    t.platform.queueAnswer(MsgAnswer::Yes);
    // With the count at 0, amend writes nothing back even though the boxes still hold the deleted
    // row.
    send("EnqFlash", "osm_delete");
    EXPECT_EQ(t.state().EnqCount, 0);
    send("EnqFlash", "osm_amend");  // the amend boxes still show the deleted row
    EXPECT_EQ(row(1), (Rows{"", "", "", "", "", ""}));
}

TEST_F(EnquiryTest, NoToEitherQuestionChangesNothing) {
    addRows(3);
    t.form().EnqQtyList.userSelect(2);
    t.platform.queueAnswer(MsgAnswer::No);
    send("EnqFlash", "osm_delete");
    // The clear question logs "no" as its answer when none is queued.
    send("EnqFlash", "osm_clear");  // unanswered: No is the default
    EXPECT_EQ(messageBoxes().size(), 2u);
    EXPECT_EQ(messageBoxes()[1].data["text"], "Are you sure you want to clear your enquiry?");
    EXPECT_EQ(messageBoxes()[1].data["answer"], "no");
    EXPECT_EQ(t.state().EnqCount, 3);
    EXPECT_EQ(row(2)[0], "2");
    EXPECT_EQ(amendBoxes()[0], "2");
}

// Clear empties every row and amend box, hides the scroll bar with value 0, leaves each list with
// only its header and returns the lists to -205.
TEST_F(EnquiryTest, ClearEmptiesRowsBoxesAndScrollBar) {
    Form1& f = t.form();
    addRows(12);
    f.VScroll1.userSetValue(4);
    f.EnqQtyList.userSelect(5);
    t.platform.queueAnswer(MsgAnswer::Yes);
    send("EnqFlash", "osm_clear");
    EXPECT_EQ(t.state().EnqCount, 0);
    EXPECT_EQ(t.state().EnqSelRow, 0);
    EXPECT_EQ(row(12), (Rows{"", "", "", "", "", ""}));
    EXPECT_EQ(amendBoxes(), (Rows{"", "", "", "", ""}));
    EXPECT_FALSE(f.VScroll1.visible());
    EXPECT_EQ(f.VScroll1.value(), 0);
    EXPECT_EQ(f.EnqMatlList.items(), (Rows{"Matl"}));
    EXPECT_DOUBLE_EQ(f.EnqMatlList.top(), -205);
}

// With no rows, each of the three output words logs one OK box and nothing else, and the
// confirmation panel stays hidden.
TEST_F(EnquiryTest, OutputsWithNoRowsOnlySaySo) {
    for (const char* word : {"osm_preemail", "osm_print", "osm_preexcel"}) {
        t.platform.log().clear();
        send("EnqFlash", word);
        const auto events = t.platform.log().events();
        ASSERT_EQ(events.size(), 1u) << word;
        EXPECT_EQ(events[0].kind, "msgbox");
        EXPECT_EQ(events[0].data["text"], "There are no items on your enquiry");
        EXPECT_EQ(events[0].data["title"], "No Items");
        EXPECT_EQ(events[0].data["buttons"], "ok");
        EXPECT_EQ(events[0].data["icon"], "question");
    }
    EXPECT_FALSE(t.form().PreExcelBox.visible());
}

// Each word acts on its own player's panel: osm_hide from AddFlash hides the add form and its
// shadow, osm_cancel from PreExcelFlash hides that panel and EnqShadow, and osm_hide from EnqFlash
// hides the enquiry.
TEST_F(EnquiryTest, PanelWordsHideTheirPanels) {
    Form1& f = t.form();
    for (Control* panel : {&f.AddPartBox, &f.AddPartShadow, &f.EnquiryBox, &f.EnqShadow, &f.PreExcelBox}) {
        panel->setVisible(true);
    }
    send("AddFlash", "osm_hide");
    EXPECT_FALSE(f.AddPartBox.visible());
    EXPECT_FALSE(f.AddPartShadow.visible());
    EXPECT_TRUE(f.EnquiryBox.visible());
    send("PreExcelFlash", "osm_cancel");
    EXPECT_FALSE(f.PreExcelBox.visible());
    EXPECT_FALSE(f.EnqShadow.visible());
    EXPECT_TRUE(f.EnquiryBox.visible());
    send("EnqFlash", "osm_hide");
    EXPECT_FALSE(f.EnquiryBox.visible());
}

}  // namespace
}  // namespace pv::testing
