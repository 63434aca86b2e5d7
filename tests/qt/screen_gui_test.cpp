// What the user meets on the screen matches what the program holds: messages it shows are on
// top, Tab follows the screen, Escape does what a Close does, and the keyboard comes back to
// where it was after a message box.

#include <QLabel>
#include <QPointer>

#include "gui_fixture.h"

namespace pv::qt::testing {
namespace {

using OnScreen = DesktopTest;

// The widget the user sees at the middle of w: w itself or one of its children.
bool onTop(QWidget* w) {
    if (!w || !w->isVisible()) return false;
    QWidget* window = w->window();
    QWidget* at = window->childAt(w->mapTo(window, w->rect().center()));
    for (; at; at = at->parentWidget()) {
        if (at == w) return true;
    }
    return false;
}

TEST_F(OnScreen, ASearchThatFindsNothingSaysSoOverTheEmptyList) {
    start();
    command(*app().form1.flashy, "osm_search");
    for (auto [box, text, searchCommand] : {std::tuple{"TextInputBox", "zebra", "osm_text"},
                                            std::tuple{"StandardInputBox", "99999", "osm_standard"}}) {
        auto* input = static_cast<QLineEdit*>(widget(box));
        QTest::mouseClick(input, Qt::LeftButton);
        input->selectAll();
        QTest::keyClicks(input, QString::fromLatin1(text));
        command(*app().form1.flashy2, searchCommand);
        ASSERT_TRUE(app().form1.NoFindCaption.visible()) << text;
        EXPECT_TRUE(onTop(widget("NoFindCaption"))) << text;
        EXPECT_EQ(static_cast<QLineEdit*>(widget("NoFindCaption"))->text(),
                  QStringLiteral("No results found - Please try another search"));
        audit();
    }
}

}  // namespace
}  // namespace pv::qt::testing

namespace pv::qt::testing {
namespace {

QLabel* label(QWidget* w) {
    return qobject_cast<QLabel*>(w);
}

void chooseConversion(QWidget* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

TEST_F(OnScreen, TechnicalAssistantTextsWrapAndShowWhole) {
    start();
    command(*app().form1.flashy, "osm_tech");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(techAss()));
    static_cast<QComboBox*>(widget("Combo1"))->activated(1);  // the conversions
    settle();
    for (const char* name : {"Label12", "Label13"}) {
        ASSERT_NE(label(widget(name)), nullptr) << name;
        EXPECT_TRUE(label(widget(name))->wordWrap()) << name;
    }
    EXPECT_FALSE(label(widget("Label2"))->wordWrap());  // one line's room
    chooseConversion(widget("TAConvOpt(5)"));           // the wire gauges
    settle();
    EXPECT_EQ(label(widget("TAConvLab(4)"))->text(), QStringLiteral("A.W.G or B & S"));
    for (int option : {0, 1, 2, 3, 4, 6}) {
        chooseConversion(widget(QStringLiteral("TAConvOpt(%1)").arg(option).toLatin1().constData()));
        settle();  // the audit finds any text cut
    }
}

TEST_F(OnScreen, TabFollowsTheAddPartFormTopToBottomLeftToRight) {
    start();
    command(*app().form1.flashy, "osm_addpart");
    QWidget* first = widget("PartDescBox");
    QTest::mouseClick(first, Qt::LeftButton);
    settle();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 4; ++i) {
        press(main(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited,
              (QStringList{"PartDescBox", "PartMatlBox", "PartFinishBox", "PartSizeBox", "PartQtyBox"}));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("200"));
    EXPECT_EQ(app().form1.PartQtyBox.text(), "200");
    EXPECT_EQ(app().form1.PartFinishBox.text(), "");
}

// Runs action, pressing key on the first message box it opens; whether the key closed it (a box
// the key leaves open is closed after a while, so the test goes on).
bool pressingOnBox(const std::function<void()>& action, Qt::Key key) {
    QPointer<QMessageBox> pressed;
    bool opened = false;
    bool stayedOpen = false;
    int pollsSincePress = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (opened) {
            if (pressed && ++pollsSincePress > 50) {
                stayedOpen = true;
                pressed->done(0);
            }
            return;
        }
        if (!box) return;
        pressed = box;
        opened = true;
        QTest::keyClick(box, key);
    });
    poll.start(20);
    action();
    poll.stop();
    return opened && !stayedOpen;
}

TEST_F(OnScreen, TheKeyboardComesBackToTheTechnicalAssistantAfterItsMessage) {
    start();
    command(*app().form1.flashy, "osm_tech");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(techAss()));
    techAss()->activateWindow();
    ASSERT_TRUE(waitFor([this] { return QApplication::activeWindow() == techAss(); }));
    QWidget* before = QApplication::focusWidget();
    type(techAss(), QStringLiteral("7/0"));
    EXPECT_TRUE(pressingOnBox([this] { type(techAss(), QStringLiteral("=")); }, Qt::Key_Return));
    ASSERT_TRUE(waitFor([this] { return QApplication::activeWindow() == techAss(); }));
    EXPECT_EQ(QApplication::focusWidget(), before);
    press(techAss(), Qt::Key_Backspace);
    type(techAss(), QStringLiteral("42"));
    EXPECT_TRUE(static_cast<QLabel*>(widget("Readout"))->text().startsWith(QStringLiteral("42")));
}

TEST_F(OnScreen, EscapeDoesWhatTheCloseDoes) {
    start();
    // The Technical Assistant: as its close box.
    command(*app().form1.flashy, "osm_tech");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(techAss()));
    techAss()->activateWindow();
    ASSERT_TRUE(waitFor([this] { return QApplication::activeWindow() == techAss(); }));
    press(techAss(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(techAss()->isVisible());
    EXPECT_FALSE(app().techAss.loaded());

    // A message box: as its Close (here its only button).
    main()->activateWindow();
    settle();
    command(*app().form1.flashy, "osm_enquiry");
    EXPECT_TRUE(pressingOnBox([this] { command(*app().form1.EnqFlash, "osm_preemail"); }, Qt::Key_Escape));
    settle();

    // The panels whose movie has a Close, with the keyboard in one of their boxes or the window.
    struct Panel {
        const char* opens;
        const Control& box;
        const char* input;
    };
    const Form1& f = app().form1;
    for (const Panel& panel :
         {Panel{"osm_addpart", f.AddPartBox, "PartDescBox"}, Panel{"osm_enquiry", f.EnquiryBox, "PVNameBox"},
          Panel{"osm_feed", f.FeedBox, "txtFeed1"}, Panel{"osm_search", f.Picture1, "TextInputBox"}}) {
        command(*app().form1.flashy, panel.opens);
        ASSERT_TRUE(panel.box.shownOnScreen()) << panel.opens;
        QTest::mouseClick(widget(panel.input), Qt::LeftButton);
        settle();
        press(main(), Qt::Key_Escape);
        settle();
        EXPECT_FALSE(panel.box.shownOnScreen()) << panel.opens;
    }
}

}  // namespace
}  // namespace pv::qt::testing
