/*
 * Tests the stacking order of controls. drawnBeneath says whether one control is drawn below
 * another, and stackedBeneath serves as the sort order for the whole window. A sibling made later
 * lies above, and a container's contents stack with their container. bringToFront raises a control
 * only among its siblings.
 */
#include "platform/stacking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pv {
namespace {

struct Stacking : ::testing::Test {
    FocusScope focus;
    Window window{focus, "Form1"};
    Control& low = window.add(nullptr, "Low", ControlKind::Panel);
    Control& inLow = window.add(&low, "InLow", ControlKind::TextBox);
    Control& high = window.add(nullptr, "High", ControlKind::Panel);
    Control& inHigh = window.add(&high, "InHigh", ControlKind::TextBox);

    // Bottom first.
    std::vector<std::string> stack() const {
        // stable_sort keeps the order of adding for any pair the comparison does not separate, so
        // the result is repeatable.
        std::vector<const Control*> all(window.controls().begin(), window.controls().end());
        std::stable_sort(all.begin(), all.end(),
                         [](const Control* a, const Control* b) { return stackedBeneath(*a, *b); });
        std::vector<std::string> names;
        for (const Control* c : all) names.push_back(c->name());
        return names;
    }
};

TEST_F(Stacking, LaterMadeSiblingLiesAboveAndContentsFollowTheirContainer) {
    EXPECT_TRUE(drawnBeneath(low, high));
    EXPECT_FALSE(drawnBeneath(high, low));
    // A control is never beneath itself, as a strict ordering for sorting requires.
    EXPECT_FALSE(drawnBeneath(low, low));
    EXPECT_EQ(stack(), (std::vector<std::string>{"Low", "InLow", "High", "InHigh"}));

    // Brought to the front, the first panel carries its box above the other panel's, whose own
    // z-order counts only among its siblings.
    inHigh.bringToFront();
    low.bringToFront();
    EXPECT_TRUE(drawnBeneath(high, low));
    EXPECT_EQ(stack(), (std::vector<std::string>{"High", "InHigh", "Low", "InLow"}));
}

}  // namespace
}  // namespace pv
