// The main window's size and place on the screen at hand (the tests run on 800x600, 1024x768
// and 1280x1024 screens), and its controls scaled with it.

#include <QProcess>
#include <QScreen>
#include <cmath>

#include "gui_fixture.h"

namespace pv::qt::testing {
namespace {

using WindowPlacement = DesktopTest;

// The design is 800 x 600 pixels at 96 pixels per inch, stretched by the smaller of the
// screen's two ratios and centred.
struct Expected {
    double scale;
    QRect window;
};

Expected expectedFor(QSize screen) {
    const double scale = std::min(screen.width() / 800.0, screen.height() / 600.0);
    const int width = static_cast<int>(std::lround(800 * scale));
    const int height = static_cast<int>(std::lround(600 * scale));
    return {scale, QRect((screen.width() - width) / 2, (screen.height() - height) / 2, width, height)};
}

// A design rectangle in twips, scaled and in pixels, give or take the rounding of one edge.
void expectScaled(const QWidget* w, QRect designTwips, double scale) {
    ASSERT_NE(w, nullptr);
    const QRect got = w->geometry();
    auto px = [scale](int twips) { return twips * scale / 15.0; };
    EXPECT_NEAR(got.x(), px(designTwips.x()), 1.0) << w->objectName().toStdString();
    EXPECT_NEAR(got.y(), px(designTwips.y()), 1.0) << w->objectName().toStdString();
    EXPECT_NEAR(got.width(), px(designTwips.width()), 1.5) << w->objectName().toStdString();
    EXPECT_NEAR(got.height(), px(designTwips.height()), 1.5) << w->objectName().toStdString();
}

std::string describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

TEST_F(WindowPlacement, CentredAndScaledForTheScreen) {
    start();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96);
    const Expected expected = expectedFor(screen);
    EXPECT_EQ(main()->geometry(), expected.window) << "screen " << screen.width() << "x" << screen.height();
    EXPECT_EQ(main()->windowTitle(), QStringLiteral("Partvane"));
    EXPECT_TRUE(main()->isVisible());
    EXPECT_FALSE(techAss()->isVisible());

    expectScaled(widget("BotBar"), QRect(350, 8220, 7920, 750), expected.scale);
    expectScaled(widget("MainFlashCont"), QRect(420, 2115, 7845, 6105), expected.scale);
    // Inside its panel, in the panel's own coordinates.
    expectScaled(widget("PVNameBox"), QRect(5250, 562, 1980, 285), expected.scale);
    // The text boxes' font grows with the screen up to 10 points; the search boxes' without cap.
    EXPECT_DOUBLE_EQ(widget("PVNameBox")->font().pointSizeF(), std::min(10.0, 8 * expected.scale));
    EXPECT_NEAR(widget("TextInputBox")->font().pointSizeF(), 8 * expected.scale, 0.01);
}

// With another program's window open (the placement runs also have a window manager, which
// places new windows clear of those open), and when something else moves it, as a window manager
// may: the main window is where the program puts it, centred.
TEST_F(WindowPlacement, CentredWithAnotherProgramsWindowOpenAndAfterAnyMove) {
    QProcess other;
    other.start(QStringLiteral("xmessage"), {QStringLiteral("-center"), QStringLiteral("Another program")});
    ASSERT_TRUE(other.waitForStarted()) << "xmessage (x11-utils) is needed";
    QTest::qWait(500);  // its window is up and placed
    start();
    const Expected expected = expectedFor(QGuiApplication::primaryScreen()->size());
    auto centred = [this, &expected] {
        return main()->frameGeometry() == expected.window && main()->geometry() == expected.window;
    };
    EXPECT_TRUE(waitFor(centred, 2000)) << describe(main()->frameGeometry());

    const QString id = QString::number(main()->winId());
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), id,
                                                            QStringLiteral("37"), QStringLiteral("41")}),
              0)
        << "xdotool is needed";
    QTest::qWait(300);
    EXPECT_TRUE(waitFor(centred, 2000)) << describe(main()->frameGeometry());
    audit();
    other.kill();
    other.waitForFinished();
}

TEST_F(WindowPlacement, ControlsAreNamedAndParentedAsTheWindowSays) {
    start();
    const std::pair<const char*, const char*> children[] = {
        {"PVNameBox", "EnquiryBox"},   {"EnqQtyList", "Picture3"}, {"Picture3", "EnquiryBox"},
        {"PartSizeBox", "AddPartBox"}, {"txtFeed1", "FeedBox"},    {"List1", "Picture1"},
        {"optCopy1(0)", "FeedBox"},    {"Text2", "Form1"},
    };
    for (const auto& [child, parent] : children) {
        QWidget* w = widget(child);
        ASSERT_NE(w, nullptr) << child;
        EXPECT_EQ(w->parentWidget()->objectName().toStdString(), parent) << child;
    }
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(widget("txtFeed2")), nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(widget("PartQtyBox")), nullptr);
    EXPECT_NE(qobject_cast<QListWidget*>(widget("EnqDescList")), nullptr);
    EXPECT_NE(qobject_cast<QScrollBar*>(widget("VScroll1")), nullptr);
    EXPECT_NE(qobject_cast<QRadioButton*>(widget("optCopy1(1)")), nullptr);
    EXPECT_NE(qobject_cast<QComboBox*>(widget("Combo1")), nullptr);
    // What the load put in them.
    EXPECT_TRUE(static_cast<QLineEdit*>(widget("Text2"))->text().startsWith(QStringLiteral("Version: ")));
    EXPECT_EQ(static_cast<QListWidget*>(widget("EnqQtyList"))->item(0)->text(), QStringLiteral("Qty"));
    // Hidden after the load.
    for (const char* name : {"EnquiryBox", "FeedBox", "PreExcelBox", "AddPartBox", "Picture1", "MatBox(3)"}) {
        EXPECT_FALSE(seen(widget(name))) << name;
    }
}

}  // namespace
}  // namespace pv::qt::testing
