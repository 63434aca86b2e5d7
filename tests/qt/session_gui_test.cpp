// The program on the desktop session it finds: which view of other programs' windows it chose,
// hand-overs where it cannot see them, and a modal box that stays in front of the window it blocks.

#include <cstdlib>

#include "gui_fixture.h"
#include "qt/other_windows.h"

namespace pv::qt::testing {
namespace {

using Session = DesktopTest;

const char* nameOf(DesktopWindows::Session session) {
    switch (session) {
        case DesktopWindows::Session::X11:
            return "x11";
        case DesktopWindows::Session::Wayland:
            return "wayland";
        case DesktopWindows::Session::None:
            break;
    }
    return "none";
}

// The script that starts the compositor knows what it offers and says so in PV_EXPECT_SESSION.
TEST_F(Session, ChosenForTheDisplay) {
    const char* expected = std::getenv("PV_EXPECT_SESSION");
    if (!expected) GTEST_SKIP() << "PV_EXPECT_SESSION not set";
    auto* windows = dynamic_cast<DesktopWindows*>(&program->platform().ports().windows);
    ASSERT_TRUE(windows);
    EXPECT_STREQ(nameOf(windows->session()), expected);
    EXPECT_EQ(windows->seesOtherWindows(), std::string_view(expected) != "none");
}

TEST_F(Session, HandOversWhereOtherWindowsCannotBeSeenEndWithoutAFailure) {
    if (program->platform().ports().windows.seesOtherWindows()) GTEST_SKIP() << "this desktop shows them";
    start();
    // No part typed in: Qt's Wayland input method crashes on a click in a text box where the
    // compositor has no input device (a headless one). The words below do not ask for rows.
    Form1& form = app().form1;
    command(*form.flashy, "osm_enquiry");

    form.PreExcelFlash->onFSCommand("osm_email", "");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(waitFor([&] { return !form.Timer3->enabled(); }, 3000));
    EXPECT_FALSE(seen(widget("PreExcelBox")));
    EXPECT_NE(form.PreExcelFlash->CurrentFrame(), 26);

    std::optional<SeenBox> box;
    box = answeringBox([&] {
        form.PreExcelFlash->onFSCommand("osm_excel", "");
        waitFor([&] { return !form.Timer4->enabled(); }, 3000);
    });
    ASSERT_EQ(opened.size(), 2u);
    ASSERT_TRUE(box) << "no message about pasting by hand";
    EXPECT_TRUE(box->text.contains(QStringLiteral("Ctrl+V"))) << box->text.toStdString();
    EXPECT_FALSE(seen(widget("PreExcelBox")));
    EXPECT_NE(form.PreExcelFlash->CurrentFrame(), 16);
}

// The user clicks the main window while a box is open: the box comes back in front with the
// focus, and the main window does not keep it.
TEST_F(Session, AModalBoxStaysInFrontOfTheWindowItBlocks) {
    start();
    bool mainTookFocus = false;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, main(), [&](QWindow* window) {
        if (window == main()->windowHandle()) mainTookFocus = true;
    });
    if (!program->platform().ports().windows.seesOtherWindows()) GTEST_SKIP() << "no window to activate";
    bool shown = false;
    bool boxInFront = false;
    QTimer::singleShot(300, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown = true;
        waitFor([&] { return QGuiApplication::focusWindow() == box->windowHandle(); }, 3000);
        // As a click on it would: the desktop activates the main window.
        OtherWindows& windows = program->platform().ports().windows;
        for (const pv::OutsideWindow& window : windows.topLevelWindows()) {
            if (window.title == app().form1.window.caption()) windows.ForceForegroundWindow(window.handle);
        }
        waitFor([&] { return mainTookFocus; }, 2000);
        boxInFront = waitFor([&] { return QGuiApplication::focusWindow() == box->windowHandle(); }, 3000);
        box->defaultButton()->click();
    });
    app().ports.dialogs.messageBox({"Blocked", "A box", MsgButtons::Ok, MsgIcon::Information, 1});
    ASSERT_TRUE(shown);
    if (!mainTookFocus) GTEST_SKIP() << "this desktop does not activate a window on request";
    EXPECT_TRUE(boxInFront) << "the main window took the focus and kept it";
}

// F2 opens the Technical Assistant, which on Wayland belongs to the main window (the compositor
// places it); Quit closes both.
TEST_F(Session, F2OpensTheTechnicalAssistantAndQuitClosesEverything) {
    start();
    main()->activateWindow();
    main()->setFocus();
    settle();
    press(main(), Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(techAss()));
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        ASSERT_TRUE(techAss()->windowHandle());
        EXPECT_EQ(techAss()->windowHandle()->transientParent(), main()->windowHandle());
    }
    command(*app().form1.flashy, "osm_quit");
    EXPECT_TRUE(program->ended());
    EXPECT_FALSE(main()->isVisible());
    EXPECT_FALSE(techAss()->isVisible());
}

}  // namespace
}  // namespace pv::qt::testing
