// Start-up as the user sees it, with the real movie players: from the first moment the window
// shows the catalogue's own background, never a blank window or what the load hides, until the
// first movies are drawn.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "qt/program.h"
#include "qt/readiness.h"
#include "qt/screen_audit.h"

namespace pv::qt::testing {
namespace {

TEST(StartUp, TheWindowShowsTheCataloguesBackgroundUntilItsMoviesAreDrawn) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    DesktopOptions options;
    options.lockFile = runtime.filePath(QStringLiteral("partvane.lock")).toStdString();
    options.opener = [](const QUrl&) { return true; };
    DesktopProgram program(options);
    ASSERT_EQ(program.start(PV_DEMO_DIR).status, StartStatus::Shown);
    QWidget* window = program.mainWindow();

    // Before the event loop first runs, so before the window is first drawn.
    auto* cover = window->findChild<QWidget*>(QStringLiteral("StartCover"));
    ASSERT_NE(cover, nullptr) << "nothing covers the window while its movies load";
    const QColor background(0x1f, 0x3a, 0x5f);  // the demo frame movie's own
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    if (!startedForTheUser(program)) {
        EXPECT_TRUE(cover->isVisible());
        EXPECT_EQ(cover->geometry(), window->rect());
        const QImage seen = window->grab().toImage();
        for (QPoint at : {QPoint(40, 40), window->rect().center(), QPoint(window->width() - 10, 20)}) {
            EXPECT_EQ(seen.pixelColor(at), background) << at.x() << "," << at.y();
        }
    }

    QElapsedTimer clock;
    clock.start();
    while (!startedForTheUser(program) && clock.elapsed() < 30000) QTest::qWait(50);
    ASSERT_TRUE(startedForTheUser(program)) << "the first movies were not drawn";
    QTest::qWait(600);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("StartCover")), nullptr);
    for (const std::string& finding : auditScreen(program)) ADD_FAILURE() << "on screen: " << finding;
}

}  // namespace
}  // namespace pv::qt::testing
