// A right click over the main window offers the About box; a left click offers nothing.

#include "gui_fixture.h"

namespace pv::qt::testing {
namespace {

using AboutBox = DesktopTest;

TEST_F(AboutBox, ARightClickOpensTheMenuAndItsItemTheBox) {
    start();
    const QPoint somewhere(main()->width() / 2, main()->height() / 3);
    std::optional<SeenBox> box;
    const auto items = choosingFromMenu(
        [&] {
            box = answeringBox([&] {
                QTest::mouseClick(main(), Qt::RightButton, {}, somewhere);
                // The menu shows from a timer once the button is released.
                QTest::qWait(300);
            });
        },
        QStringLiteral("About this guide"));
    ASSERT_TRUE(items);
    EXPECT_EQ(*items, QStringList{QStringLiteral("About this guide")});
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, QStringLiteral("About this guide"));
    EXPECT_TRUE(box->text.startsWith(QStringLiteral("Partvane.\nVersion ") +
                                     QString::fromStdString(app().state.VersionText) + QLatin1Char('\n')))
        << box->text.toStdString();
    EXPECT_EQ(box->icon, QMessageBox::Information);
    EXPECT_EQ(box->buttons, QStringList{QStringLiteral("OK")});
}

TEST_F(AboutBox, ALeftClickOrAMoveOffersNothing) {
    start();
    const auto items = choosingFromMenu(
        [&] {
            QTest::mouseMove(main(), QPoint(40, 40));
            QTest::mouseClick(main(), Qt::LeftButton, {}, QPoint(50, 50));
            QTest::qWait(300);
        },
        QStringLiteral("About this guide"));
    EXPECT_FALSE(items);
}

}  // namespace
}  // namespace pv::qt::testing
