/*
 * Tests addDesignedControls, which builds a window's controls from a list of designs in list
 * order. Each control goes into the container it names and takes the design's place, size, text,
 * visibility, looks and colour. A field the design leaves unset keeps the control's own default.
 * An observer on the focus scope must already see a text box's multi-line flag when it first hears
 * of the box. A design that names a container appearing later in the list is refused with a
 * logic_error.
 */
#include "platform/control_design.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace pv {
namespace {

// Records which properties a front end heard of before it first met each control.
struct FirstNews : ControlObserver {
    // Names of text boxes that were already multi-line on the first notification the observer got
    // for them.
    std::vector<std::string> multiLineAtFirstNews;
    void controlChanged(const Control& c, ControlProperty) override {
        // insert(...).second is true only for a name not yet seen, so each box is judged once, on
        // its first notification; later changes to multiLine cannot add it.
        if (c.kind() == ControlKind::TextBox && seen_.insert(c.name()).second && c.multiLine())
            multiLineAtFirstNews.push_back(c.name());
    }
    void focusChanged(const std::string&) override {}

  private:
    // Every control name notified so far, text box or not.
    std::set<std::string> seen_;
};

TEST(ControlDesign, MakesEachControlInItsContainerWithItsDesign) {
    FirstNews news;
    FocusScope focus;
    focus.setObserver(&news);
    Window window(focus, "Form1");
    ControlDesign box{
        .name = "Box", .kind = ControlKind::TextBox, .parent = "Panel", .left = 10, .width = 300};
    box.text = "typed";
    box.multiLine = true;
    box.visible = false;
    box.looks = {.border = Border::Single, .alignment = TextAlignment::Right, .opaque = true};
    // Panel comes first so that it exists by the time Box names it as its container.
    const std::vector<ControlDesign> design = {
        {.name = "Panel", .kind = ControlKind::Panel, .backColor = Rgb{64, 64, 64}},
        box,
    };
    addDesignedControls(window, design);

    ASSERT_EQ(window.controls().size(), 2u);
    const Control& made = *window.find("Box");
    EXPECT_EQ(made.parent(), window.find("Panel"));
    EXPECT_EQ(made.left(), 10);
    EXPECT_EQ(made.top(), 0) << "a place the design leaves open stays the program's";
    EXPECT_EQ(made.width(), 300);
    EXPECT_EQ(made.text(), "typed");
    EXPECT_FALSE(made.visible());
    EXPECT_EQ(made.looks().border, Border::Single);
    EXPECT_EQ(made.looks().alignment, TextAlignment::Right);
    EXPECT_TRUE(made.looks().opaque);
    // The panel's colour is checked as well, so designs for containers carry their own properties
    // and not only those of text boxes.
    EXPECT_EQ(window.find("Panel")->backColor(), (Rgb{64, 64, 64}));
    // A front end makes a multi-line box as another widget: it must know before it first hears.
    EXPECT_EQ(news.multiLineAtFirstNews, std::vector<std::string>{"Box"});
}

TEST(ControlDesign, ContainerNamedBeforeItIsMadeIsRefused) {
    FocusScope focus;
    Window window(focus, "Form1");
    const std::vector<ControlDesign> design = {
        {.name = "Box", .kind = ControlKind::TextBox, .parent = "Panel"},
        {.name = "Panel", .kind = ControlKind::Panel},
    };
    // FAIL runs only if addDesignedControls returns normally; the expected error is a logic_error
    // whose text names the window, the control and the container.
    try {
        addDesignedControls(window, design);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Form1 design: Box names the container Panel, which is not made before it");
    }
}

}  // namespace
}  // namespace pv
