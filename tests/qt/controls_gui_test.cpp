// What the user does to the native controls reaches the core once, through the control's own
// events, and the widgets show the core's word on it.

#include "gui_fixture.h"

namespace pv::qt::testing {
namespace {

using Controls = DesktopTest;

// Wraps the model's onClick to count calls, keeping the old handler so that the core still reacts.
// One native click must give exactly one core click, and it must also select the quantity column
// and fill SelDescBox.
TEST_F(Controls, ClickingAnEnquiryRowSelectsItInEveryColumnOnce) {
    start();
    addOnePart();
    command(*app().form1.flashy, "osm_enquiry");
    Control& descriptions = app().form1.EnqDescList;
    int clicks = 0;
    auto handler = descriptions.onClick;
    // The old handler is copied out first, so the new lambda calls it and not itself.
    descriptions.onClick = [&] {
        ++clicks;
        if (handler) handler();
    };
    auto* list = static_cast<QListWidget*>(widget("EnqDescList"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    // settle runs pending events and audits the screen before the counts are checked.
    settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(descriptions.listIndex(), 1);
    EXPECT_EQ(app().form1.EnqQtyList.listIndex(), 1);
    EXPECT_EQ(static_cast<QListWidget*>(widget("EnqQtyList"))->currentRow(), 1);
    EXPECT_EQ(static_cast<QLineEdit*>(widget("SelDescBox"))->text(), QStringLiteral("Hex bolt"));
}

// The model's value is what counts. Clicking a chosen option again must leave it at 1 and checked.
TEST_F(Controls, OptionButtonsKeepTheModelsChoice) {
    start();
    command(*app().form1.flashy, "osm_feed");
    auto* yes = static_cast<QRadioButton*>(widget("optCopy1(0)"));
    auto* no = static_cast<QRadioButton*>(widget("optCopy1(1)"));
    QTest::mouseClick(no, Qt::LeftButton);
    EXPECT_EQ(app().form1.optCopy1[1]->value(), 1);
    EXPECT_EQ(app().form1.optCopy1[0]->value(), 0);
    EXPECT_TRUE(no->isChecked());
    EXPECT_FALSE(yes->isChecked());
    QTest::mouseClick(no, Qt::LeftButton);  // a chosen option stays chosen
    EXPECT_TRUE(no->isChecked());
    EXPECT_EQ(app().form1.optCopy1[1]->value(), 1);
}

// The model keeps CR LF while the widget shows LF only. Two backspaces remove the "c" and then the
// whole break, with no CR left behind.
TEST_F(Controls, AMultiLineBoxKeepsItsLineBreaksAsCrLf) {
    start();
    command(*app().form1.flashy, "osm_feed");
    QWidget* box = widget("txtFeed1");
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("ab"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("c"));
    EXPECT_EQ(app().form1.txtFeed1.text(), "ab\r\nc");
    EXPECT_EQ(static_cast<QPlainTextEdit*>(box)->toPlainText(), QStringLiteral("ab\nc"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);  // the line break goes whole
    EXPECT_EQ(app().form1.txtFeed1.text(), "ab");
}

// The core filters each keystroke, and the widget shows only what it kept. In "1a2.5.x" the
// letters and the second dot are refused, which leaves "12.5".
TEST_F(Controls, AKeyTheCoreRefusesNeverAppears) {
    start();
    command(*app().form1.flashy, "osm_tech");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(techAss()));
    // Emits the signal directly instead of choosing with the pointer.
    static_cast<QComboBox*>(widget("Combo1"))->activated(1);  // the conversions
    settle();
    QWidget* box = widget("TAConvTB(0)");
    QTest::keyClicks(box, QStringLiteral("1a2.5.x"));
    EXPECT_EQ(app().techAss.window().find("TAConvTB(0)")->text(), "12.5");
    EXPECT_EQ(static_cast<QLineEdit*>(box)->text(), QStringLiteral("12.5"));
    // A paste arrives whole, as one change.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    // With all the text selected, the paste replaces "12.5" by "7" in one change.
    static_cast<QLineEdit*>(box)->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(app().techAss.window().find("TAConvTB(0)")->text(), "7");
}

}  // namespace
}  // namespace pv::qt::testing
