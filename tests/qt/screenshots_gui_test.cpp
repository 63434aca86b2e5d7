// Pictures of the Technical Assistant in each of its views, for a person to look at: saved only
// when PV_SCREENSHOT_DIR names a folder (scripts/screenshots.sh sets it), skipped otherwise. Each
// view is audited on the way, as every step is.

#include <QDir>

#include "gui_fixture.h"

namespace pv::qt::testing {
namespace {

using Screenshots = DesktopTest;

TEST_F(Screenshots, TechnicalAssistantInEachView) {
    const QString folder = qEnvironmentVariable("PV_SCREENSHOT_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "PV_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(folder));
    start();
    command(*app().form1.flashy, "osm_tech");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(techAss()));
    auto* functions = static_cast<QComboBox*>(widget("Combo1"));
    auto save = [&](const QString& name) {
        settle(150);
        const QString file = folder + QStringLiteral("/techass-") + name + QStringLiteral(".png");
        EXPECT_TRUE(techAss()->grab().save(file, "PNG")) << file.toStdString();
    };
    functions->activated(0);
    save(QStringLiteral("1-calculators"));
    functions->activated(1);
    const std::pair<int, const char*> conversions[] = {
        {0, "2-dimensions"}, {2, "3-force"}, {4, "4-pressure"}, {5, "5-wire-gauge"}};
    for (const auto& [option, name] : conversions) {
        QWidget* button = widget(QStringLiteral("TAConvOpt(%1)").arg(option).toLatin1().constData());
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        save(QString::fromLatin1(name));
    }
}

}  // namespace
}  // namespace pv::qt::testing
