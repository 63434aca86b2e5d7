#include "techass_fixture.h"

namespace pv::testing {
namespace {

TEST_F(TechAssTest, ControlsSitWhereTheDesignPutsThem) {
    const struct {
        const char* name;
        ControlKind kind;
        const char* parent;
        double left, top, width;
        const char* caption;
    } cases[] = {
        {"Label1", ControlKind::Label, "TechAss", 60, 60, 1875, "Function"},
        {"Combo1", ControlKind::ComboBox, "TechAss", 60, 300, 3195, ""},
        {"TACalcFrame", ControlKind::Frame, "TechAss", 60, 720, 3195, "Calculator"},
        {"TADateFrame", ControlKind::Frame, "TechAss", 60, 3660, 3195, "Date Calculator"},
        {"Readout", ControlKind::Label, "TACalcFrame", 120, 240, 2955, "0."},
        {"Number(7)", ControlKind::Button, "TACalcFrame", 120, 720, 555, "7"},
        {"Number(0)", ControlKind::Button, "TACalcFrame", 120, 2160, 1155, "0"},
        {"Operator(3)", ControlKind::Button, "TACalcFrame", 2520, 1200, 555, "X"},
        {"Operator(4)", ControlKind::Button, "TACalcFrame", 1920, 2160, 555, "="},
        {"CancelEntry", ControlKind::Button, "TACalcFrame", 2520, 720, 555, "CE"},
        {"Percent", ControlKind::Button, "TACalcFrame", 2520, 2160, 555, "%"},
        {"Command1", ControlKind::Button, "TADateFrame", 1920, 0, 1215, "Reset Dates"},
        {"TAYear", ControlKind::ComboBox, "TADateFrame", 2160, 600, 915, ""},
        {"TAAddWeeks", ControlKind::ComboBox, "TADateFrame", 2220, 1740, 795, ""},
        {"Label10", ControlKind::Label, "TADateFrame", 1380, 1380, 495, "PLUS"},
        {"Label4", ControlKind::Label, "TADateFrame", 300, 2160, 2835, ""},
        {"TAConvOpt(4)", ControlKind::OptionButton, "TAConvFrame", 120, 1560, 1695, "Pressure/Stress"},
        {"TAConvTB(3)", ControlKind::TextBox, "TAConvFrame", 1860, 3660, 1215, ""},
        {"TAConvLab(4)", ControlKind::Label, "TAConvFrame", 120, 4080, 1275, ""},
        {"TAeq(2)", ControlKind::Label, "TAConvFrame", 1500, 4320, 255, "="},
        {"TAConvDrop(0)", ControlKind::ComboBox, "TAConvFrame", 120, 3000, 2955, ""},
        {"TAConvDrop(4)", ControlKind::ComboBox, "TAConvFrame", 1860, 4320, 1215, ""},
        {"Combo2", ControlKind::ComboBox, "TAConvFrame", 2160, 4800, 915, ""},
    };
    for (const auto& t : cases) {
        const Control& control = c(t.name);
        EXPECT_EQ(control.kind(), t.kind) << t.name;
        EXPECT_EQ(control.parent()->name(), t.parent) << t.name;
        EXPECT_EQ(control.left(), t.left) << t.name;
        EXPECT_EQ(control.top(), t.top) << t.name;
        EXPECT_EQ(control.width(), t.width) << t.name;
        EXPECT_EQ(control.caption(), t.caption) << t.name;
    }
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(c("Number", i).caption(), std::to_string(i));
    EXPECT_EQ(c("TAConvTB", 0).backColor(), (Rgb{224, 224, 224}));
}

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
    EXPECT_EQ(state.TAFunction, 0);
    EXPECT_EQ(state.TAConversion, 0);
    EXPECT_EQ(c("TAConvOpt", 0).value(), 1);
    EXPECT_EQ(c("TAConvLab", 1).caption(), "inches");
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
    ta.window().move(1000.6, 2000.4, 3450, 6645);
    pick(c("Combo1"), "Conversions");
    c("TAConvOpt", 1).userClick();
    pick(c("Combo2"), "5");
    c("TAConvTB", 0).userFocus();
    type("7");
    type("+7=");  // conversions are shown: the calculator does not see these
    EXPECT_EQ(c("Readout").caption(), "0.");

    ta.close();
    EXPECT_FALSE(ta.loaded());
    EXPECT_FALSE(ta.window().visible());
    EXPECT_EQ(focus.focusedControl(), nullptr) << "a closed window keeps no focused control";
    EXPECT_EQ(state.TASavedTop, 2000);
    EXPECT_EQ(state.TASavedLeft, 1001);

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
    EXPECT_EQ(c("TAConvDrop", 0).listCount(), 63) << "lists are rebuilt, not appended to";
    EXPECT_EQ(c("Combo1").listCount(), 2);
    EXPECT_EQ(focus.focusedName(), "TAConvTB(0)");
    EXPECT_EQ(state.TAActiveBox, 0);
    EXPECT_EQ(c("TAConvTB", 0).backColor(), (Rgb{255, 255, 255})) << "entered afresh";
}

TEST_F(TechAssTest, SavedPositionStaysWithinSixteenBits) {
    openWindow();
    ta.window().move(40000, -50000, 3450, 6645);
    ta.close();
    EXPECT_EQ(state.TASavedLeft, 32767);
    EXPECT_EQ(state.TASavedTop, -32768);
}

TEST_F(TechAssTest, ASecondOpenOnlyBringsTheWindowToTheFront) {
    openWindow();
    c("Number", 4).userClick();
    const long before = ta.window().zOrder();
    ta.open();
    EXPECT_EQ(c("Readout").caption(), "4.") << "not loaded again";
    EXPECT_GT(ta.window().zOrder(), before);
    EXPECT_EQ(c("TADay").listCount(), 31);
}

}  // namespace
}  // namespace pv::testing
