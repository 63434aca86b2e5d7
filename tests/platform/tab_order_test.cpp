#include "platform/tab_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pv {
namespace {

TEST(ReadingOrder, RowsFromTheTopThenLeftToRight) {
    struct Case {
        const char* what;
        std::vector<PixelRect> rects;
        std::vector<std::size_t> order;
    };
    const Case cases[] = {
        {"a form: one box across the top, then two rows of two",
         {{94, 87, 388, 19},
          {94, 112, 119, 19},
          {94, 137, 119, 19},
          {305, 112, 177, 19},
          {305, 137, 177, 19}},
         {0, 1, 3, 2, 4}},
        {"a box a pixel or two lower than its neighbour shares its row",
         {{200, 10, 50, 20}, {10, 12, 50, 20}},
         {1, 0}},
        {"half a box lower is the next row", {{200, 10, 50, 20}, {10, 25, 50, 20}}, {0, 1}},
        {"the lower box's height sets the tolerance", {{200, 10, 50, 40}, {10, 14, 50, 6}}, {0, 1}},
        {"boxes with no height still need a pixel's tolerance", {{200, 10, 50, 0}, {10, 11, 50, 0}}, {1, 0}},
        {"boxes in one place keep their given order", {{5, 5, 10, 10}, {5, 5, 10, 10}}, {0, 1}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(readingOrder(c.rects), c.order) << c.what;
}

TEST(PixelRect, EdgesAreRoundedSoNeighboursStillTouch) {
    // 7 + 7 twips at 15 twips a pixel: each box alone would round to nothing.
    EXPECT_EQ(pixelRect(0, 0, 7, 7, 15), (PixelRect{0, 0, 0, 0}));
    EXPECT_EQ(pixelRect(7, 7, 7, 7, 15), (PixelRect{0, 0, 1, 1}));
    EXPECT_EQ(pixelRect(1406, 1687, 1792, 285, 15), (PixelRect{94, 112, 119, 19}));
    EXPECT_EQ(pixelRect(100, 0, -50, 0, 15), (PixelRect{7, 0, 0, 0}));  // no negative size
}

struct TabOrder : ::testing::Test {
    FocusScope focus;
    Window window{focus, "Form1"};

    Control& box(Control* parent, const std::string& name, double left, double top,
                 ControlKind kind = ControlKind::TextBox) {
        Control& c = window.add(parent, name, kind);
        c.move(left, top, 1500, 285);
        return c;
    }

    std::vector<std::string> names(double twipsPerPixel = 15) const {
        std::vector<std::string> out;
        for (const Control* c : tabOrder(window, twipsPerPixel)) out.push_back(c->name());
        return out;
    }
};

TEST_F(TabOrder, InputsOfTheWindowWherePlacedInTheirContainers) {
    Control& form = box(nullptr, "Form", 600, 4950, ControlKind::Panel);
    form.move(600, 4950, 7500, 3000);
    box(&form, "Desc", 1400, 1300);
    box(&form, "Material", 1400, 1700);
    box(&form, "Size", 1400, 2100);
    box(&form, "Finish", 4500, 1700);
    box(&form, "Quantity", 4500, 2100);
    box(&form, "Caption", 0, 0, ControlKind::Label);
    // Outside the form, further up the window than anything in it.
    box(nullptr, "Search", 5000, 4000);
    Control& hidden = box(nullptr, "Hidden", 100, 100, ControlKind::Button);
    hidden.setVisible(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Hidden", "Search", "Desc", "Material", "Finish", "Size",
                                                 "Quantity"}));
}

TEST_F(TabOrder, InputsInOnePlaceKeepTheOrderTheyWereMadeIn) {
    box(nullptr, "Second", 3000, 100);
    box(nullptr, "First", 100, 100);
    box(nullptr, "AlsoFirst", 100, 100, ControlKind::OptionButton);
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "AlsoFirst", "Second"}));
}

TEST_F(TabOrder, RowsAreJudgedInPixelsAtTheScreensScale) {
    // Thin boxes a pixel apart share a row at 96 pixels an inch, as the tolerance is at least a
    // pixel; where a pixel is a twip they lie in two rows.
    box(nullptr, "Right", 3000, 100).setHeight(10);
    box(nullptr, "Left", 100, 115).setHeight(10);
    EXPECT_EQ(names(15), (std::vector<std::string>{"Left", "Right"}));
    EXPECT_EQ(names(1), (std::vector<std::string>{"Right", "Left"}));
    // A scale that makes no sense is taken as the usual one rather than divided by.
    EXPECT_EQ(names(0), (std::vector<std::string>{"Left", "Right"}));
}

}  // namespace
}  // namespace pv
