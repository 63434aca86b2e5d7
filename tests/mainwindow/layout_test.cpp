#include "mainwindow/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

namespace pv {
namespace {

const PlacedControl& first(const MainWindowLayout& layout, const std::string& name) {
    const auto it = std::find_if(layout.controls.begin(), layout.controls.end(),
                                 [&](const PlacedControl& c) { return c.name == name; });
    if (it == layout.controls.end()) throw std::runtime_error("no control " + name);
    return *it;
}

const PlacedControl& last(const MainWindowLayout& layout, const std::string& name) {
    const auto it = std::find_if(layout.controls.rbegin(), layout.controls.rend(),
                                 [&](const PlacedControl& c) { return c.name == name; });
    if (it == layout.controls.rend()) throw std::runtime_error("no control " + name);
    return *it;
}

ScreenMetrics screen(int width, int height, int ppi = 96) {
    return {width, height, ppi};
}

TEST(Layout, DesignScreenUsesEveryValueUnchanged) {
    const MainWindowLayout layout = layOutMainWindow(screen(800, 600), 1);
    EXPECT_EQ(layout.screenScale, 1.0f);
    // Every design value of the table comes back as it is.
    const auto rows = layoutTable();
    ASSERT_EQ(rows.size(), layout.controls.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LayoutRow& row = rows[i];
        const PlacedControl& placed = layout.controls[i];
        if (row.rule != GeometryRule::Scaled || !row.sizeOf.empty()) continue;
        EXPECT_EQ(placed.left, row.left) << placed.name;
        EXPECT_EQ(placed.top, row.top) << placed.name;
        EXPECT_EQ(placed.width, row.width) << placed.name;
        EXPECT_EQ(placed.height, row.height) << placed.name;
    }
    EXPECT_EQ(first(layout, "Picture3").height, 1600);
    EXPECT_EQ(first(layout, "VScroll1").height, 1600);
    EXPECT_EQ(first(layout, "EnqQtyList").top, -205);
    EXPECT_EQ(first(layout, "PVNameBox2").fontSize, 8);
    EXPECT_EQ(first(layout, "List1").fontSize, 8);
    const PlacedControl& window = first(layout, "Form1");
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.width, 12000);
    EXPECT_EQ(window.height, 9000);
    EXPECT_EQ(last(layout, "Picture1").width, 15);
}

struct ScreenCase {
    const char* name;
    ScreenMetrics screen;
    double dpiFactor;
    float scale;
    double windowLeft, windowTop, windowWidth, windowHeight;
    double cappedFont, uncappedFont;
    double enquiryTop;
    double picture3Height;
};

class LayoutOnScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LayoutOnScreen, ScalesCentresAndSizesFonts) {
    const ScreenCase& c = GetParam();
    const MainWindowLayout layout = layOutMainWindow(c.screen, c.dpiFactor);
    EXPECT_FLOAT_EQ(layout.screenScale, c.scale);
    const PlacedControl& window = first(layout, "Form1");
    EXPECT_NEAR(*window.left, c.windowLeft, 0.01);
    EXPECT_NEAR(*window.top, c.windowTop, 0.01);
    EXPECT_NEAR(*window.width, c.windowWidth, 0.01);
    EXPECT_NEAR(*window.height, c.windowHeight, 0.01);
    EXPECT_NEAR(*first(layout, "SelDescBox").fontSize, c.cappedFont, 1e-4);
    EXPECT_NEAR(*first(layout, "TextInputBox").fontSize, c.uncappedFont, 1e-4);
    for (const char* list : {"EnqQtyList", "EnqSizeList", "EnqDescList", "EnqMatlList", "EnqFinList"}) {
        EXPECT_NEAR(*first(layout, list).top, c.enquiryTop, 0.01) << list;
        EXPECT_NEAR(*first(layout, list).fontSize, c.cappedFont, 1e-4) << list;
    }
    EXPECT_NEAR(*first(layout, "Picture3").height, c.picture3Height, 0.01);
    EXPECT_NEAR(*first(layout, "VScroll1").height, c.picture3Height, 0.01);
    // The scaling rule on an ordinary row, and the width-only rule at the end.
    EXPECT_NEAR(*first(layout, "MainFlash").width, 9000 * c.scale / c.dpiFactor, 0.01);
    EXPECT_NEAR(*first(layout, "MainFlash").left, -300 * c.scale / c.dpiFactor, 0.01);
    EXPECT_NEAR(*last(layout, "Picture1").width, 15 * c.scale, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutOnScreen,
    ::testing::Values(
        // 1024 x 768: 8 x 1.28 = 10.24 is capped at 10; the columns' top -262.4 stops at -255.
        ScreenCase{"xga", screen(1024, 768), 1, 1.28f, 0, 0, 15360, 11520, 10, 10.24, -255, 1511 * 1.28},
        ScreenCase{"vga", screen(640, 480), 1, 0.8f, 0, 0, 9600, 7200, 6.4, 6.4, -164, 1511 * 0.8},
        // 120 pixels per inch: 12 twips per pixel, and a later layout divides by 1.25.
        ScreenCase{"120ppi first layout", screen(1024, 768, 120), 1, 1.024f, 0, 0, 12288, 9216, 8.192, 8.192,
                   -209.92, 1511 * 1.024},
        ScreenCase{"120ppi later", screen(1024, 768, 120), 1.25, 1.024f, 1228.8, 921.6, 9830.4, 7372.8,
                   6.5536, 6.5536, -167.936, 1511 * 1.024 / 1.25},
        // Wide screens keep the whole design visible: the height ratio binds.
        ScreenCase{"1920x1080", screen(1920, 1080), 1, 1.8f, 3600, 0, 21600, 16200, 10, 14.4, -255,
                   1511 * 1.8},
        ScreenCase{"1280x1024", screen(1280, 1024), 1, 1.6f, 0, 480, 19200, 14400, 10, 12.8, -255,
                   1511 * 1.6}),
    [](const ::testing::TestParamInfo<ScreenCase>& param) {
        std::string name = param.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); },
            '_');
        return name;
    });

TEST(Layout, PlayersTakeThePanelSizesAsPlacedAtThatMoment) {
    const MainWindowLayout layout = layOutMainWindow(screen(1024, 768), 1);
    const auto sameSize = [&](const std::string& player, const std::string& panel) {
        EXPECT_EQ(last(layout, player).width, first(layout, panel).width) << player;
        EXPECT_EQ(last(layout, player).height, first(layout, panel).height) << player;
    };
    sameSize("flashy2", "Picture1");  // before Picture1 is narrowed
    sameSize("EnqFlash", "EnquiryBox");
    sameSize("feedFlash", "FeedBox");
    sameSize("PreExcelFlash", "EnquiryBox");
    sameSize("AddFlash", "AddPartBox");
    sameSize("flashy3", "tradebox");
    EXPECT_EQ(first(layout, "botflash").width, first(layout, "BotBar").width);
    EXPECT_EQ(first(layout, "botflash").height, first(layout, "BotBar").height);
    EXPECT_EQ(last(layout, "EnqFlash").left, 0);
    EXPECT_EQ(last(layout, "flashy3").left, std::nullopt);
    EXPECT_NEAR(*last(layout, "flashy2").width, 7500 * 1.28, 0.01);
}

TEST(Layout, MoviesPanelsAndColoursInPlacingOrder) {
    const MainWindowLayout layout = layOutMainWindow(screen(800, 600), 1);
    std::vector<std::string> movies;
    for (const PlacedControl& c : layout.controls) {
        if (!c.movie.empty()) movies.push_back(c.name + ":" + c.movie);
    }
    std::vector<std::string> expected = {"swfHistory:history"};
    for (int i = 1; i <= 15; ++i)
        expected.push_back("PBox(" + std::to_string(i) + "):pbox" + std::to_string(i));
    for (const char* m : {"flashy:back", "flashy2:search", "EnqFlash:enquiry", "feedFlash:feedback",
                          "PreExcelFlash:preexcel", "AddFlash:add", "flashy3:trade", "botflash:buttons"}) {
        expected.push_back(m);
    }
    EXPECT_EQ(movies, expected);
    EXPECT_EQ(first(layout, "swfHistory").start, MovieStart::Play);
    EXPECT_EQ(first(layout, "PBox(7)").start, MovieStart::Playing);
    EXPECT_EQ(first(layout, "PBox(7)").left, std::nullopt);

    std::set<std::string> hidden, toFront;
    for (const PlacedControl& c : layout.controls) {
        if (c.hidden) hidden.insert(c.name);
        if (c.bringToFront) toFront.insert(c.name);
    }
    std::set<std::string> expectedHidden = {"Picture1",    "EnqShadow",     "EnquiryBox", "FeedBox",
                                            "PreExcelBox", "AddPartShadow", "AddPartBox"};
    for (int i = 1; i <= 15; ++i) expectedHidden.insert("MatBox(" + std::to_string(i) + ")");
    EXPECT_EQ(hidden, expectedHidden);
    EXPECT_EQ(toFront, (std::set<std::string>{"EnquiryBox", "FeedBox", "PreExcelBox", "AddPartBox"}));

    EXPECT_EQ(first(layout, "MatBox(10)").left, 420 + 9 * 1140);
    EXPECT_EQ(first(layout, "MatBox(11)").left, 420);
    EXPECT_EQ(first(layout, "MatBox(15)").left, 420 + 4 * 2280);
    EXPECT_EQ(first(layout, "MatBox(15)").width, 2265);
    EXPECT_EQ(first(layout, "MatBox(15)").height, std::nullopt);
    EXPECT_EQ(first(layout, "optCopy1(1)").backColor, (Rgb{204, 214, 229}));
    EXPECT_EQ(first(layout, "optCopy1(1)").width, std::nullopt);
    EXPECT_EQ(first(layout, "Text2").height, std::nullopt);
    EXPECT_EQ(first(layout, "pbxHistory").name, layout.controls.front().name);
    EXPECT_EQ(layout.controls.back().name, "Picture1");
}

}  // namespace
}  // namespace pv
