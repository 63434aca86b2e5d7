// Refusals reach the user as message boxes with their exact texts, titles, icons and buttons.

#include <QLineEdit>

#include "gui_fixture.h"

namespace pv::qt::testing {
namespace {

using Refusals = DesktopTest;

// The enquiry panel is opened first so its own movie sends the pre-email command while the enquiry
// is still empty. The refusal must stop the flow before the spreadsheet box appears.
TEST_F(Refusals, AnEmptyEnquiryCannotBeSent) {
    start();
    command(*app().form1.flashy, "osm_enquiry");
    // answeringBox runs the action and returns what it saw of a message box shown during it. The
    // box is empty when none appeared, which the assertion that follows checks.
    const auto box = answeringBox([&] { app().form1.EnqFlash->onFSCommand("osm_preemail", ""); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, QStringLiteral("There are no items on your enquiry"));
    EXPECT_EQ(box->title, QStringLiteral("No Items"));
    EXPECT_EQ(box->icon, QMessageBox::Question);
    EXPECT_EQ(box->buttons, QStringList{QStringLiteral("OK")});
    EXPECT_FALSE(seen(widget("PreExcelBox")));
}

// Typed into the add-part form through its widgets: the core sees what was typed, refuses the
// missing size and puts the focus in its box.
TEST_F(Refusals, APartWithoutASizeTypedIntoTheForm) {
    start();
    command(*app().form1.flashy, "osm_addpart");
    ASSERT_TRUE(seen(widget("PartDescBox")));
    for (auto [name, text] : {std::pair{"PartDescBox", "Hex bolt"},
                              {"PartMatlBox", "Steel"},
                              {"PartFinishBox", "Zinc"},
                              {"PartQtyBox", "12"}}) {
        QWidget* box = widget(name);
        QTest::mouseClick(box, Qt::LeftButton);
        // Selecting everything first makes the typed text replace whatever the box held, so the
        // check below compares only what was typed.
        static_cast<QLineEdit*>(box)->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
        // The check reads the text back through the program's own form, not the widget, so it
        // confirms the core received the keystrokes.
        EXPECT_EQ(app().form1.window.find(name)->text(), text) << name;
    }
    const auto box = answeringBox([&] { app().form1.AddFlash->onFSCommand("osm_addpart", ""); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, QStringLiteral("Please enter the size required"));
    EXPECT_EQ(box->title, QStringLiteral("No Size"));
    EXPECT_EQ(box->buttons, QStringList{QStringLiteral("OK")});
    // Settling lets the focus move once the box has closed; checked earlier, it could still sit
    // where it was.
    settle();
    EXPECT_EQ(main()->focusWidget(), widget("PartSizeBox"));
    // The refused part must not have been added to the enquiry.
    EXPECT_EQ(app().state.EnqCount, 0);
}

TEST_F(Refusals, ASecondCopyIsTurnedAway) {
    // Holding the lock file, with a zero timeout so the test never waits, makes start find what
    // looks like a copy already running.
    QLockFile firstCopy(lockFile());
    ASSERT_TRUE(firstCopy.tryLock(0));
    StartResult result;
    const auto box = answeringBox([&] { result = program->start(PV_DEMO_DIR); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, QStringLiteral("This program is already open."));
    EXPECT_EQ(box->title, QStringLiteral("Already open"));
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    EXPECT_EQ(box->buttons, QStringList{QStringLiteral("OK")});
    // After the refusal, start reports Ended and the main window is never shown.
    EXPECT_EQ(result.status, StartStatus::Ended);
    EXPECT_FALSE(main()->isVisible());
}

TEST_F(Refusals, AQuestionOffersItsButtonsWithTheDefaultGiven) {
    start();
    const auto box =
        answeringBox([&] { app().form1.botflash->onFSCommand("osm_web", ""); }, QStringLiteral("Cancel"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, QStringLiteral("Visit Website?"));
    EXPECT_TRUE(box->text.startsWith(
        QStringLiteral("If you want to visit our website click the OK button below.\n")));
    EXPECT_EQ(box->icon, QMessageBox::Question);
    EXPECT_EQ(box->buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    EXPECT_EQ(box->defaultButton, QStringLiteral("Cancel"));
    EXPECT_TRUE(opened.empty());  // cancelled: no browser
    // Answered with OK, the same command hands exactly one http address to the opener.
    answeringBox([&] { app().form1.botflash->onFSCommand("osm_web", ""); }, QStringLiteral("OK"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("http"));
}

}  // namespace
}  // namespace pv::qt::testing
