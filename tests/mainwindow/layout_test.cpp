/*
 * Tests layOutMainWindow, which takes ScreenMetrics and a dpi factor and returns a
 * MainWindowLayout. The layout holds a screenScale and an ordered list of PlacedControl rows. Each
 * row has a name, optional left, top, width and height in twips, and may also carry a font size,
 * movie, start mode, colour, hidden flag or bring-to-front flag. A name may appear in several
 * rows, so first and last pick the earliest or the final placement. The checks cover the drawn
 * values at 800x600, non-overlap within rows, containment, scaling on other screens, player sizes
 * and the order of placing.
 */
#include "mainwindow/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/test_app.h"

namespace pv {
namespace {

// Returns the earliest row for a name. It throws when the name is absent, so a missing control
// fails the test with its name instead of reading past the end.
const PlacedControl& first(const MainWindowLayout& layout, const std::string& name) {
    const auto it = std::find_if(layout.controls.begin(), layout.controls.end(),
                                 [&](const PlacedControl& c) { return c.name == name; });
    if (it == layout.controls.end()) throw std::runtime_error("no control " + name);
    return *it;
}

// Searches backwards for the final row, the one that wins for a control placed more than once.
const PlacedControl& last(const MainWindowLayout& layout, const std::string& name) {
    const auto it = std::find_if(layout.controls.rbegin(), layout.controls.rend(),
                                 [&](const PlacedControl& c) { return c.name == name; });
    if (it == layout.controls.rend()) throw std::runtime_error("no control " + name);
    return *it;
}

// The default of 96 pixels per inch is 15 twips per pixel, which makes 800x600 the 12000 x 9000
// design size.
ScreenMetrics screen(int width, int height, int ppi = 96) {
    return {width, height, ppi};
}

// Rows typed from the design drawings, a few of each shape; the properties below cover the rest.
TEST(Layout, DesignScreenPlacesControlsAsDrawn) {
    using Twips = std::optional<double>;
    const Twips unset;  // the load leaves this value alone
    const struct {
        const char* name;
        Twips left, top, width, height;
    } cases[] = {
        {"pbxHistory", 4620, 405, 5295, 7050},
        {"swfHistory", 0, 0, 5295, 7050},
        {"Text2", 8400, 8750, 3500, unset},
        {"List2", 90, 810, 5115, 6150},
        {"txtFeed2", 2565, 3660, 4800, 735},
        {"txtQty", 2565, 5205, 600, 375},
        {"optCopy1(1)", 3465, 4815, unset, unset},
        {"MatBox(4)", 3840, 1610, 1125, unset},
        {"MatBox(13)", 4980, 1610, 2265, unset},
        {"PBox(9)", unset, unset, unset, unset},
        {"FlashPrint", 562, 2531, 2355, 1137},
        {"MainFlashCont", 420, 2115, 7845, 6105},
        {"MainFlash", -300, 0, 9000, 12728},
        {"StandardInputBox", 4860, 315, 1200, 285},
        {"NoFindCaption", 285, 1245, 6675, 300},
        {"tradebox", 420, 5250, 7500, 2745},
        {"Form1", 0, 0, 12000, 9000},
        {"EnqShadow", 630, 2325, 7545, 5805},
        {"PVAdd2Box", 1500, 1101, 2543, 285},
        {"PVTelBox2", 5250, 1101, 1980, 285},
        {"PVMailBox", 5250, 1640, 1980, 285},
        {"Picture3", 281, 2200, 6949, 1600},
        {"EnqMatlList", 4500, -205, 1148, 23085},
        {"VScroll1", 7031, 2200, 199, 1600},
        {"SelFinBox", 4570, 4312, 2656, 285},
        {"PartSizeBox", 1406, 2062, 1792, 285},
        {"AddPartShadow", 690, 5010, 7425, 3000},
        {"BotBar", 350, 8220, 7920, 750},
        {"EnqFlash", 0, 0, 7545, 5805},
        {"AddFlash", 0, 0, 7425, 3000},
    };
    // On the design screen the scale is 1, so each row must equal the drawing exactly.
    const MainWindowLayout layout = layOutMainWindow(screen(800, 600), 1);
    EXPECT_EQ(layout.screenScale, 1.0f);
    for (const auto& t : cases) {
        const PlacedControl& placed = first(layout, t.name);
        EXPECT_EQ(placed.left, t.left) << t.name;
        EXPECT_EQ(placed.top, t.top) << t.name;
        EXPECT_EQ(placed.width, t.width) << t.name;
        EXPECT_EQ(placed.height, t.height) << t.name;
    }
    EXPECT_EQ(first(layout, "PVNameBox2").fontSize, 8);
    EXPECT_EQ(first(layout, "List1").fontSize, 8);
    EXPECT_EQ(first(layout, "MainFlash").fontSize, std::nullopt);
    // Picture1's final row narrows it to 15 twips.
    EXPECT_EQ(last(layout, "Picture1").width, 15);
}

// Edges in twips, with right = left + width and bottom = top + height.
struct Box {
    double left, top, right, bottom;
};

// The rectangle a control is drawn with: its first placement that gives a width. A height left
// to the program counts as one twip, enough to tell which controls share a row.
Box drawnBox(const MainWindowLayout& layout, const std::string& name) {
    // Rows without a width are skipped; a missing left or top counts as 0.
    for (const PlacedControl& c : layout.controls) {
        if (c.name == name && c.width) {
            const double left = c.left.value_or(0);
            const double top = c.top.value_or(0);
            return {left, top, left + *c.width, top + c.height.value_or(1)};
        }
    }
    throw std::runtime_error("no size for " + name);
}

// How far two rectangles cover each other: the thinner side of their intersection, or 0.
double overlapOf(const Box& a, const Box& b) {
    // Negative when the boxes are apart on that axis, e.g. [0,100] and [150,200] give -50.
    const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
    const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    // Taking the smaller side means boxes that touch or share only a thin strip score that strip.
    // Stacked boxes sharing 16 twips of border score 16, not their full width.
    return std::max(0.0, std::min(across, down));
}

TEST(Layout, ControlsDrawnSideBySideDoNotOverlap) {
    struct Group {
        std::vector<std::string> names;
        double sharedBorder;  // twips a box may reach into its neighbour
    };
    std::vector<Group> groups = {
        {{"TextInputBox", "StandardInputBox"}, 0},
        {{"txtFeed1", "txtFeed2", "txtQty"}, 0},
        {{"SelDescBox", "SelMatlBox", "SelSizeBox", "SelFinBox", "SelQtyBox"}, 0},
        {{"PartDescBox", "PartMatlBox", "PartSizeBox", "PartFinishBox", "PartQtyBox"}, 0},
        {{"EnqQtyList", "EnqSizeList", "EnqDescList", "EnqMatlList", "EnqFinList"}, 0},
        {{"Picture3", "VScroll1"}, 0},
    };
    // Runs twice: once for the first set of detail boxes and once for the copies whose names end
    // in "2".
    for (const std::string screen2 : {"", "2"}) {
        // Stacked 269 or 270 twips apart and 285 high, each box shares its border with the next.
        Group details{{}, 16};
        for (const char* name : {"PVCoNameBox", "PvAdd1Box", "PVAdd2Box", "PVZipBox", "PVCountryBox",
                                 "PVNameBox", "PVJobBox", "PVTelBox", "PVFaxBox", "PVMailBox"}) {
            details.names.push_back(name + screen2);
        }
        groups.push_back(details);
    }
    // MatBox 1 to 10 form one row and 11 to 15 another, since MatBox(11) starts again at the left
    // edge.
    for (const auto& [from, to] : {std::pair{1, 10}, std::pair{11, 15}}) {
        Group row{{}, 0};
        for (int i = from; i <= to; ++i) row.names.push_back(indexedName("MatBox", i));
        groups.push_back(row);
    }
    const struct {
        const char* left;
        const char* right;
        double twips;
    } designedOverlaps[] = {
        // The enquiry columns each reach into the next one, as drawn.
        {"EnqQtyList", "EnqSizeList", 44},    // -15 + 902 against 843
        {"EnqSizeList", "EnqDescList", 58},   // 843 + 902 against 1687
        {"EnqDescList", "EnqMatlList", 316},  // 1687 + 3129 against 4500
        {"EnqMatlList", "EnqFinList", 23},    // 4500 + 1148 against 5625
        // The scroll bar covers the last 199 twips of the panel the columns scroll in.
        {"Picture3", "VScroll1", 199},
    };

    const MainWindowLayout layout = layOutMainWindow(screen(800, 600), 1);
    for (const Group& group : groups) {
        for (std::size_t i = 0; i < group.names.size(); ++i) {
            for (std::size_t j = i + 1; j < group.names.size(); ++j) {
                const std::string& a = group.names[i];
                const std::string& b = group.names[j];
                double allowed = group.sharedBorder;
                // Pairs match only in the listed order, which is the order of the group, since j
                // always follows i.
                for (const auto& o : designedOverlaps) {
                    if (a == o.left && b == o.right) allowed = o.twips;
                }
                EXPECT_LE(overlapOf(drawnBox(layout, a), drawnBox(layout, b)), allowed) << a << " and " << b;
            }
        }
    }
}

// Inside its container as drawn, before any command moves or narrows it.
TEST(Layout, EveryControlLiesInsideItsContainer) {
    // The enquiry columns are a long strip that the scroll bar moves up and down inside Picture3.
    const std::set<std::string> scrolled = {"EnqQtyList", "EnqSizeList", "EnqDescList", "EnqMatlList",
                                            "EnqFinList"};
    // Sizes come from the layout, but parents come from the live window of a TestApp.
    const MainWindowLayout layout = layOutMainWindow(screen(800, 600), 1);
    testing::TestApp app;
    const Window& window = app.form().window;
    std::set<std::string> checked;
    for (const PlacedControl& placed : layout.controls) {
        const Control* control = window.find(placed.name);
        // Rows with no live control or no width are skipped, and only the first sized row of each
        // name is checked.
        if (!control || !placed.width || !checked.insert(placed.name).second) continue;
        const Control* parent = control->parent();
        // Controls whose parent is the window itself are measured against Form1's box.
        const std::string containerName = parent && parent != &window ? parent->name() : "Form1";
        const Box container = drawnBox(layout, containerName);
        const double left = placed.left.value_or(0);
        const double top = placed.top.value_or(0);
        // Positions are relative to the container, so they are compared with its width and height,
        // not its right and bottom edges.
        const bool inside = left >= 0 && top >= 0 &&
                            left + *placed.width <= container.right - container.left &&
                            top + placed.height.value_or(0) <= container.bottom - container.top;
        // The check runs both ways. The scrolled columns must lie outside, since EnqMatlList's top
        // of -205 is above its panel, and every other control must lie inside.
        EXPECT_EQ(inside, !scrolled.contains(placed.name)) << placed.name << " in " << containerName;
    }
    // Shows the loop matched many real controls instead of skipping them all.
    EXPECT_GT(checked.size(), 60u);
}

// Expected results for one screen: the scale, the window rectangle, the two font sizes, the top of
// the enquiry columns and Picture3's height.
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
    // The scale is the smaller of screen-twips / 12000 and screen-twips / 9000: at 1024x768 and 96
    // ppi, 1024 x 15 / 12000 = 1.28.
    EXPECT_FLOAT_EQ(layout.screenScale, c.scale);
    const PlacedControl& window = first(layout, "Form1");
    // The window is centred in twips. At 1920x1080 it is 21600 wide on a 28800-twip screen, so
    // left = (28800 - 21600) / 2 = 3600.
    EXPECT_NEAR(*window.left, c.windowLeft, 0.01);
    EXPECT_NEAR(*window.top, c.windowTop, 0.01);
    EXPECT_NEAR(*window.width, c.windowWidth, 0.01);
    EXPECT_NEAR(*window.height, c.windowHeight, 0.01);
    // SelDescBox's font is 8 x scale capped at 10; TextInputBox's is 8 x scale with no cap (8 x
    // 1.8 = 14.4).
    EXPECT_NEAR(*first(layout, "SelDescBox").fontSize, c.cappedFont, 1e-4);
    EXPECT_NEAR(*first(layout, "TextInputBox").fontSize, c.uncappedFont, 1e-4);
    for (const char* list : {"EnqQtyList", "EnqSizeList", "EnqDescList", "EnqMatlList", "EnqFinList"}) {
        // The columns' top is -205 x scale / dpiFactor, stopped at -255: -205 x 1.024 / 1.25 =
        // -167.936.
        EXPECT_NEAR(*first(layout, list).top, c.enquiryTop, 0.01) << list;
        EXPECT_NEAR(*first(layout, list).fontSize, c.cappedFont, 1e-4) << list;
    }
    EXPECT_NEAR(*first(layout, "Picture3").height, c.picture3Height, 0.01);
    // The scroll bar keeps the same height as the panel it scrolls.
    EXPECT_NEAR(*first(layout, "VScroll1").height, c.picture3Height, 0.01);
    // The scaling rule on an ordinary row, and the width-only rule at the end.
    EXPECT_NEAR(*first(layout, "MainFlash").width, 9000 * c.scale / c.dpiFactor, 0.01);
    EXPECT_NEAR(*first(layout, "MainFlash").left, -300 * c.scale / c.dpiFactor, 0.01);
    // This final row is scaled without dividing by dpiFactor.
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
        // Test names must be letters, digits or underscores, so "120ppi first layout" becomes
        // "120ppi_first_layout".
        std::string name = param.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); },
            '_');
        return name;
    });

// A player row copies its panel's size as it stands when the player is placed, so later changes to
// the panel leave the player's row alone.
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
    // EnqFlash is set at left 0 inside its panel, and flashy3 is given no left.
    EXPECT_EQ(last(layout, "EnqFlash").left, 0);
    EXPECT_EQ(last(layout, "flashy3").left, std::nullopt);
    // Picture1's first width of 7500 at scale 1.28.
    EXPECT_NEAR(*last(layout, "flashy2").width, 7500 * 1.28, 0.01);
}

TEST(Layout, MoviesPanelsAndColoursInPlacingOrder) {
    const MainWindowLayout layout = layOutMainWindow(screen(800, 600), 1);
    std::vector<std::string> movies;
    for (const PlacedControl& c : layout.controls) {
        // Only rows that load a movie are collected, in the order they are placed.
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
    // The history movie starts with Play. PBox rows use Playing and have no position set.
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

    // The first row steps by 1140 from 420: 420 + 9 x 1140 = 10680. The second row steps by 2280:
    // 420 + 4 x 2280 = 9540.
    EXPECT_EQ(first(layout, "MatBox(10)").left, 420 + 9 * 1140);
    EXPECT_EQ(first(layout, "MatBox(11)").left, 420);
    EXPECT_EQ(first(layout, "MatBox(15)").left, 420 + 4 * 2280);
    EXPECT_EQ(first(layout, "MatBox(15)").width, 2265);
    EXPECT_EQ(first(layout, "MatBox(15)").height, std::nullopt);
    EXPECT_EQ(first(layout, "optCopy1(1)").backColor, (Rgb{204, 214, 229}));
    EXPECT_EQ(first(layout, "optCopy1(1)").width, std::nullopt);
    EXPECT_EQ(first(layout, "Text2").height, std::nullopt);
    // pbxHistory is placed first and Picture1 last.
    EXPECT_EQ(first(layout, "pbxHistory").name, layout.controls.front().name);
    EXPECT_EQ(layout.controls.back().name, "Picture1");
}

}  // namespace
}  // namespace pv
