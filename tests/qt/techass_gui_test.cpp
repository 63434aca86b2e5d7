// The Technical Assistant: opened by F2 in the main window, driven from the keyboard, closed by
// its close box and opened again where it was.

#include <QLabel>
#include <QScreen>

#include "gui_fixture.h"

namespace pv::qt::testing {
namespace {

using TechnicalAssistant = DesktopTest;

QString readout(QWidget* label) {
    return static_cast<QLabel*>(label)->text();
}

TEST_F(TechnicalAssistant, F2OpensItTheKeysCalculateAndItReopensWhereItWasClosed) {
    start();
    main()->activateWindow();
    main()->setFocus();
    settle();
    press(main(), Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(techAss()));
    EXPECT_EQ(techAss()->windowTitle(), QStringLiteral("Technical Assistant"));
    EXPECT_TRUE(techAss()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Near the top right corner of the screen: 200 twips down and in from the right edge.
    const int screenWidth = QGuiApplication::primaryScreen()->size().width();
    EXPECT_EQ(techAss()->pos(), QPoint(screenWidth - 230 - 13, 13));
    EXPECT_EQ(techAss()->size(), QSize(230, 443));
    EXPECT_TRUE(seen(widget("TACalcFrame")));
    EXPECT_FALSE(seen(widget("TAConvFrame")));

    techAss()->activateWindow();
    settle();
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_Plus, Qt::Key_3, Qt::Key_Return}) press(techAss(), key);
    EXPECT_TRUE(readout(widget("Readout")).startsWith(QStringLiteral("15")))
        << readout(widget("Readout")).toStdString();
    press(techAss(), Qt::Key_Backspace);  // clears everything
    EXPECT_TRUE(readout(widget("Readout")).startsWith(QStringLiteral("0")));

    const QPoint movedTo(100, 120);
    techAss()->move(movedTo);
    settle();
    techAss()->close();  // as the close box does
    settle();
    EXPECT_FALSE(techAss()->isVisible());
    EXPECT_FALSE(app().techAss.loaded());

    main()->activateWindow();
    settle();
    press(main(), Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(techAss()));
    EXPECT_EQ(techAss()->pos(), movedTo);
}

TEST_F(TechnicalAssistant, TypingGoesToTheConversionBoxWhenConversionsAreShown) {
    start();
    command(*app().form1.flashy, "osm_tech");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(techAss()));
    auto* functions = static_cast<QComboBox*>(widget("Combo1"));
    functions->activated(1);  // the user picks "Conversions"
    settle();
    EXPECT_TRUE(seen(widget("TAConvFrame")));
    EXPECT_FALSE(seen(widget("TACalcFrame")));
    techAss()->activateWindow();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), widget("TAConvTB(0)"));
    type(techAss(), QStringLiteral("25"));
    EXPECT_EQ(app().techAss.window().find("TAConvTB(0)")->text(), "25");
    EXPECT_EQ(static_cast<QLineEdit*>(widget("TAConvTB(0)"))->text(), QStringLiteral("25"));
}

}  // namespace
}  // namespace pv::qt::testing
