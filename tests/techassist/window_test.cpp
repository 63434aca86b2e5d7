/*
 * Checks the Technical Assistant window itself. It compares controls with the design's positions,
 * sizes, captions and parents, and checks that every control lies inside its container. It also
 * checks that no two shown controls in one container cover each other in any view. The rest covers
 * the window's behaviour on first open, on closing and reopening, and on a second open. The layout
 * checks turn each control into a rectangle in its container's coordinates through boxOf and
 * overlapOf. Most tests call openWindow, which loads then opens as the main window does.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "techass_fixture.h"
#include "techassist/conversions.h"

namespace pv::testing {
namespace {

// expectDrawn skips any field equal to this value, so a design value of -1 could never be checked.
constexpr double kUnset = -1;  // a value the design leaves to the program

// Rows typed from the design drawings, a few per panel; the properties below cover the rest.
TEST_F(TechAssTest, ControlsSitWhereTheDesignPutsThem) {
    // The test never loads or opens the window, so these are the controls as built. The conversion
    // panel's place is left unset because, once opened, it sits at 60, 720 where the calculator
    // panel is.
    const struct {
        const char* name;
        ControlKind kind;
        const char* parent;
        double left, top, width, height;
        const char* caption;
    } cases[] = {
        {"Label1", ControlKind::Label, "TechAss", 60, 60, 1875, 315, "Function"},
        {"Combo1", ControlKind::ComboBox, "TechAss", 60, 300, 3195, kUnset, ""},
        {"TACalcFrame", ControlKind::Frame, "TechAss", 60, 720, 3195, 2715, "Calculator"},
        {"TADateFrame", ControlKind::Frame, "TechAss", 60, 3660, 3195, 2535, "Date Calculator"},
        {"TAConvFrame", ControlKind::Frame, "TechAss", kUnset, kUnset, 3195, 5475, "Conversions"},
        {"Readout", ControlKind::Label, "TACalcFrame", 120, 240, 2955, 375, "0."},
        {"Number(7)", ControlKind::Button, "TACalcFrame", 120, 720, 555, 435, "7"},
        {"Number(5)", ControlKind::Button, "TACalcFrame", 720, 1200, 555, 435, "5"},
        {"Number(0)", ControlKind::Button, "TACalcFrame", 120, 2160, 1155, 435, "0"},
        {"Cancel", ControlKind::Button, "TACalcFrame", 1920, 720, 555, 435, "C"},
        {"CancelEntry", ControlKind::Button, "TACalcFrame", 2520, 720, 555, 435, "CE"},
        {"Operator(3)", ControlKind::Button, "TACalcFrame", 2520, 1200, 555, 435, "X"},
        {"Operator(0)", ControlKind::Button, "TACalcFrame", 2520, 1680, 555, 435, "/"},
        {"DPlace", ControlKind::Button, "TACalcFrame", 1320, 2160, 555, 435, "."},
        {"Operator(4)", ControlKind::Button, "TACalcFrame", 1920, 2160, 555, 435, "="},
        {"Percent", ControlKind::Button, "TACalcFrame", 2520, 2160, 555, 435, "%"},
        {"Command1", ControlKind::Button, "TADateFrame", 1920, 0, 1215, 255, "Reset Dates"},
        {"Label6", ControlKind::Label, "TADateFrame", 1140, 360, kUnset, kUnset, "Month"},
        {"TAMonth", ControlKind::ComboBox, "TADateFrame", 1140, 600, 795, kUnset, ""},
        {"TAYear", ControlKind::ComboBox, "TADateFrame", 2160, 600, 915, kUnset, ""},
        {"Label3", ControlKind::Label, "TADateFrame", 120, 960, 2715, kUnset, ""},
        {"Label10", ControlKind::Label, "TADateFrame", 1380, 1380, kUnset, kUnset, "PLUS"},
        {"Label9", ControlKind::Label, "TADateFrame", 1620, 1800, kUnset, kUnset, "Weeks"},
        {"TAAddWeeks", ControlKind::ComboBox, "TADateFrame", 2220, 1740, 795, kUnset, ""},
        {"Label4", ControlKind::Label, "TADateFrame", 300, 2160, 2835, kUnset, ""},
        {"Label12", ControlKind::Label, "TAConvFrame", 120, 300, 2955, 675, ""},
        {"TAConvOpt(1)", ControlKind::OptionButton, "TAConvFrame", 1860, 1080, kUnset, kUnset, "Weight"},
        {"TAConvOpt(4)", ControlKind::OptionButton, "TAConvFrame", 120, 1560, 1695, kUnset,
         "Pressure/Stress"},
        {"TAConvOpt(5)", ControlKind::OptionButton, "TAConvFrame", 120, 1800, kUnset, kUnset, "Wire Gauge"},
        {"Label13", ControlKind::Label, "TAConvFrame", 120, 2100, 2955, 795, ""},
        {"TAConvTB(0)", ControlKind::TextBox, "TAConvFrame", 120, 3000, 1215, 285, ""},
        {"TAConvTB(3)", ControlKind::TextBox, "TAConvFrame", 1860, 3660, 1215, 285, ""},
        {"TAConvTB(4)", ControlKind::TextBox, "TAConvFrame", 120, 4320, 1215, 285, ""},
        {"TAConvLab(0)", ControlKind::Label, "TAConvFrame", 120, 2760, 2235, kUnset, ""},
        {"TAConvLab(5)", ControlKind::Label, "TAConvFrame", 1860, 4080, 1275, kUnset, ""},
        {"TAeq(2)", ControlKind::Label, "TAConvFrame", 1500, 4320, kUnset, kUnset, "="},
        {"TAConvDrop(0)", ControlKind::ComboBox, "TAConvFrame", 120, 3000, 2955, kUnset, ""},
        {"TAConvDrop(1)", ControlKind::ComboBox, "TAConvFrame", 120, 3660, 1215, kUnset, ""},
        {"TAConvDrop(4)", ControlKind::ComboBox, "TAConvFrame", 1860, 4320, 1215, kUnset, ""},
        {"Label2", ControlKind::Label, "TAConvFrame", 120, 4860, kUnset, kUnset, "Number of Decimal Places "},
        {"Combo2", ControlKind::ComboBox, "TAConvFrame", 2160, 4800, 915, kUnset, ""},
        {"Label14", ControlKind::Label, "TAConvFrame", 120, 5160, 2955, 375, ""},
    };
    for (const auto& t : cases) {
        const Control& control = c(t.name);
        EXPECT_EQ(control.kind(), t.kind) << t.name;
        // Checks the container as well, so a control moved to another frame fails here even with
        // the right coordinates.
        EXPECT_EQ(control.parent()->name(), t.parent) << t.name;
        const auto expectDrawn = [&](const char* what, double actual, double drawn) {
            if (drawn != kUnset) {
                EXPECT_EQ(actual, drawn) << t.name << " " << what;
            }
        };
        expectDrawn("left", control.left(), t.left);
        expectDrawn("top", control.top(), t.top);
        expectDrawn("width", control.width(), t.width);
        expectDrawn("height", control.height(), t.height);
        EXPECT_EQ(control.caption(), t.caption) << t.name;
    }
    // The digit buttons are checked by caption only; the rows above give the places of 0, 5 and 7.
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(c("Number", i).caption(), std::to_string(i));
    // The first conversion box starts grey, and the reopen test expects it white once entered.
    EXPECT_EQ(c("TAConvTB", 0).backColor(), (Rgb{224, 224, 224}));
}

struct Box {
    double left, top, right, bottom;
};

Box boxOf(const Control& control) {
    // Right is left plus width and bottom is top plus height, all in the parent's coordinates.
    return {control.left(), control.top(), control.left() + control.width(),
            control.top() + control.height()};
}

// How far two rectangles cover each other: the thinner side of their intersection, or 0.
double overlapOf(const Box& a, const Box& b) {
    // For Label1 over Combo1, the shared height runs from 300 to Label1's bottom at 375, which is
    // 75 twips. That is thinner than the 1875 across, so the overlap is 75.
    const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
    const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    // A negative across or down means the rectangles are apart, and touching edges give 0.
    return std::max(0.0, std::min(across, down));
}

// Neighbours may share a one-pixel border: a label 255 high over a list 240 below it.
constexpr double kSharedBorder = 15;

TEST_F(TechAssTest, EveryControlLiesInsideItsContainer) {
    openWindow();
    for (const Control* control : ta.window().controls()) {
        // Coordinates are relative to the parent, so the container's box runs from 0, 0 to its own
        // width and height.
        const Control& container = *control->parent();
        const Box box = boxOf(*control);
        // Every control must be inside except Label14, which must be outside. If Label14 ever
        // fits, the check fails too.
        const bool inside = box.left >= 0 && box.top >= 0 && box.right <= container.width() &&
                            box.bottom <= container.height();
        // The note on suppressed zeros (5160 + 375) runs 60 twips past the bottom of its panel
        // (5475), which clips it.
        EXPECT_EQ(inside, control->name() != "Label14")
            << control->name() << " in " << container.name() << ": " << box.left << ", " << box.top << " to "
            << box.right << ", " << box.bottom;
    }
}

// Controls the window shows together never cover one another, in every view it has.
TEST_F(TechAssTest, ControlsShownTogetherDoNotOverlap) {
    const struct {
        const char* first;
        const char* second;
        const char* reason;
    } designedOverlaps[] = {
        {"Label1", "Combo1", "the caption (60 + 315) reaches 75 twips under the list at 300"},
        {"Label13", "TAConvLab(0)", "the prompt (2100 + 795) reaches 135 twips under the unit labels"},
        {"Label13", "TAConvLab(1)", "the prompt (2100 + 795) reaches 135 twips under the unit labels"},
        {"TAConvLab(0)", "TAConvLab(1)", "the first unit label is 2235 wide, for the gauge view's wide list"},
    };
    // Records each listed pair that is actually met, so the last loop can fail on a listed overlap
    // that no view shows any more.
    std::set<std::string> seen;
    const auto check = [&](const std::string& view) {
        std::vector<const Control*> shown;
        for (const Control* control : ta.window().controls()) {
            // Only controls actually on screen count, so controls hidden by the current view or
            // panel are left out.
            if (control->shownOnScreen()) shown.push_back(control);
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const Control& a = *shown[i];
                const Control& b = *shown[j];
                // Controls in different containers are never compared, and an overlap of up to 15
                // twips counts as a shared border.
                if (a.parent() != b.parent() || overlapOf(boxOf(a), boxOf(b)) <= kSharedBorder) continue;
                bool designed = false;
                for (const auto& o : designedOverlaps) {
                    if ((a.name() == o.first && b.name() == o.second) ||
                        (a.name() == o.second && b.name() == o.first)) {
                        designed = true;
                        seen.insert(std::string(o.first) + "/" + o.second);
                    }
                }
                EXPECT_TRUE(designed) << view << ": " << a.name() << " overlaps " << b.name();
            }
        }
    };

    // Checks the calculators view, then each of the kConversionTypes conversion types, each
    // labelled by its caption.
    openWindow();
    check("calculators");
    pick(c("Combo1"), "Conversions");
    for (int option = 0; option < kConversionTypes; ++option) {
        c("TAConvOpt", option).userClick();
        check(conversionType(option).caption);
    }
    for (const auto& o : designedOverlaps) {
        EXPECT_TRUE(seen.contains(std::string(o.first) + "/" + o.second))
            << o.first << " and " << o.second << " no longer overlap (" << o.reason
            << "): drop them from the list";
    }
}

// loadAtStartup subtracts from the fake screen's width, and the expected left of 12000 - 3450 -
// 200 = 8350 shows that width is 12000 twips.
TEST_F(TechAssTest, FirstOpenShowsTheCalculatorsAtTheTopRight) {
    loadAtStartup();
    EXPECT_TRUE(ta.loaded());
    EXPECT_FALSE(ta.window().visible()) << "loaded hidden at start-up";
    ta.open();
    const Window& w = ta.window();
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(w.topMost());
    EXPECT_EQ(w.caption(), "Technical Assistant");
    EXPECT_EQ(w.top(), 200);
    EXPECT_EQ(w.left(), 12000 - 3450 - 200);
    EXPECT_EQ(w.width(), 3450);
    EXPECT_EQ(w.height(), 6645);
    EXPECT_TRUE(c("TACalcFrame").visible());
    EXPECT_TRUE(c("TADateFrame").visible());
    EXPECT_FALSE(c("TAConvFrame").visible());
    EXPECT_EQ(c("TAConvFrame").left(), 60);
    EXPECT_EQ(c("TAConvFrame").top(), 720);
    EXPECT_EQ(c("Combo1").text(), "Calculators - Numbers and Dates");
    // Load replaced the -1 the fixture set with the first function and the first conversion.
    EXPECT_EQ(state.TAFunction, 0);
    EXPECT_EQ(state.TAConversion, 0);
    EXPECT_EQ(c("TAConvOpt", 0).value(), 1);
    EXPECT_EQ(c("TAConvLab", 1).caption(), "inches");
    // Combo2 shows the 3 decimals the fixture set, out of 9 choices.
    EXPECT_EQ(c("Combo2").text(), "3");
    EXPECT_EQ(c("Combo2").listCount(), 9);
    EXPECT_EQ(c("Readout").caption(), "0.");
    EXPECT_EQ(
        c("Label12").caption(),
        "Select the type of conversion you wish to perform by clicking the relevant radio button below.");
    EXPECT_EQ(c("Label14").caption(), "NB: Unvalued zeros will be supressed");
    EXPECT_EQ(ta.todayText(), "12/05/2003");
    EXPECT_EQ(ta.thisMonthText(), "5");
    EXPECT_EQ(ta.dateOrder(), "UK");
}

TEST_F(TechAssTest, ReopeningRestoresPositionAndChoices) {
    openWindow();
    // The fractional position is rounded when saved: 1000.6 to 1001 and 2000.4 to 2000.
    ta.window().move(1000.6, 2000.4, 3450, 6645);
    pick(c("Combo1"), "Conversions");
    c("TAConvOpt", 1).userClick();
    pick(c("Combo2"), "5");
    // With the focus in a conversion box, typed characters go there, so the calculator readout
    // stays at "0.".
    c("TAConvTB", 0).userFocus();
    type("7");
    type("+7=");  // conversions are shown: the calculator does not see these
    EXPECT_EQ(c("Readout").caption(), "0.");

    ta.window().userClose();  // its close box
    EXPECT_FALSE(ta.loaded());
    EXPECT_FALSE(ta.window().visible());
    EXPECT_EQ(focus.focusedControl(), nullptr) << "a closed window keeps no focused control";
    EXPECT_EQ(state.TASavedTop, 2000);
    EXPECT_EQ(state.TASavedLeft, 1001);

    // Reopening loads the window again. The panel, conversion type and decimals come back from the
    // state, and TAFormat follows the 5 decimals.
    ta.open();
    EXPECT_EQ(ta.window().left(), 1001);
    EXPECT_EQ(ta.window().top(), 2000);
    EXPECT_TRUE(c("TAConvFrame").visible());
    EXPECT_FALSE(c("TACalcFrame").visible());
    EXPECT_EQ(c("Combo1").text(), "Conversions");
    EXPECT_EQ(c("TAConvOpt", 1).value(), 1);
    EXPECT_EQ(c("TAConvOpt", 0).value(), 0);
    EXPECT_EQ(c("TAConvLab", 0).caption(), "Ounces (oz)");
    EXPECT_EQ(c("Combo2").text(), "5");
    EXPECT_EQ(state.TAFormat, "0.00000");
    EXPECT_EQ(c("TAConvTB", 0).text(), "") << "typed values are lost on close";
    // 63 rather than 126 shows the lists are cleared before they are filled again.
    EXPECT_EQ(c("TAConvDrop", 0).listCount(), 63) << "lists are rebuilt, not appended to";
    EXPECT_EQ(c("Combo1").listCount(), 2);
    // Focus returns to the first conversion box, which becomes the active box and is drawn white
    // as on entry.
    EXPECT_EQ(focus.focusedName(), "TAConvTB(0)");
    EXPECT_EQ(state.TAActiveBox, 0);
    EXPECT_EQ(c("TAConvTB", 0).backColor(), (Rgb{255, 255, 255})) << "entered afresh";
}

TEST_F(TechAssTest, SavedPositionStaysWithinSixteenBits) {
    openWindow();
    // Both coordinates lie outside the 16-bit signed range, and the saved values are clamped to
    // its ends, 32767 and -32768.
    ta.window().move(40000, -50000, 3450, 6645);
    ta.close();
    EXPECT_EQ(state.TASavedLeft, 32767);
    EXPECT_EQ(state.TASavedTop, -32768);
}

TEST_F(TechAssTest, ASecondOpenOnlyBringsTheWindowToTheFront) {
    openWindow();
    // Puts "4." on the readout so that a reload, which would show "0." again, would be visible.
    c("Number", 4).userClick();
    const long before = ta.window().zOrder();
    ta.open();
    EXPECT_EQ(c("Readout").caption(), "4.") << "not loaded again";
    // The second open raises the window above where it was.
    EXPECT_GT(ta.window().zOrder(), before);
    // The day list still has 31 entries, not 62, so the date lists were not filled a second time.
    EXPECT_EQ(c("TADay").listCount(), 31);
}

}  // namespace
}  // namespace pv::testing
