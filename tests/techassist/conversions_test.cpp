#include <array>

#include "techass_fixture.h"
#include "techassist/conversions.h"

namespace pv::testing {
namespace {

class ConversionsTest : public TechAssTest {
  protected:
    ConversionsTest() {
        openWindow();
        pick(c("Combo1"), "Conversions");
    }

    void chooseType(int option) { c("TAConvOpt", option).userClick(); }

    void typeInto(int box, const std::string& keys) {
        c("TAConvTB", box).userFocus();
        type(keys);
    }

    std::vector<std::string> boxes() {
        std::vector<std::string> texts;
        for (int i = 0; i < state.TABoxCount; ++i) texts.push_back(c("TAConvTB", i).text());
        return texts;
    }
};

TEST_F(ConversionsTest, EachTypeShowsItsBoxesAndUnits) {
    const struct {
        int option;
        std::vector<std::string> units;
    } cases[] = {
        {0, {"mm", "inches", "cm", "feet", "metres", "yards"}},
        {1, {"Ounces (oz)", "Milligrams (mg)", "Pounds (lbs)", "grams (g)", "Stones", "Kilograms (kg)"}},
        {2, {"Ounces force", "Newtons (N)", "Pounds force", "Kg force (kgf)"}},
        {3, {"Lbf feet", "Newton Metres", "Lbf inches", "Kgf cm"}},
        {4,
         {"Bars", "MegaPascals", "Pounds/In\u00B2 (PSI)", "Kg/Cm\u00B2", "Pounds/Foot\u00B2",
          "Newtons/Cm\u00B2"}},
        {6, {"Millilitres", "Pints (UK)", "Litres", "Fluid ounces (UK)", "Cubic metres", "Cubic inches"}},
    };
    for (const auto& t : cases) {
        chooseType(t.option);
        const int count = static_cast<int>(t.units.size());
        EXPECT_EQ(state.TAConversion, t.option);
        EXPECT_EQ(state.TABoxCount, count);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(c("TAConvTB", i).visible(), i < count) << t.option << " box " << i;
            EXPECT_EQ(c("TAConvLab", i).visible(), i < count);
            if (i < count) {
                EXPECT_EQ(c("TAConvLab", i).caption(), t.units[static_cast<std::size_t>(i)]);
            }
        }
        EXPECT_EQ(c("TAeq", 1).visible(), true);
        EXPECT_EQ(c("TAeq", 2).visible(), count == 6);
        EXPECT_TRUE(c("Combo2").visible());
        EXPECT_EQ(focus.focusedName(), "TAConvTB(0)");
        EXPECT_EQ(
            c("Label13").caption(),
            "Now enter a number into any of the boxes below. As you enter the number it will be converted "
            "dynamically.");
    }
}

TEST_F(ConversionsTest, TypedValuesConvertToEveryOtherBox) {
    const struct {
        int option;
        int box;
        const char* typed;
        std::vector<std::string> expected;
    } cases[] = {
        {0, 0, "25.4", {"25.4", "1", "2.54", "0.083", "0.025", "0.028"}},
        {0, 4, "1", {"1000", "39.37", "100", "3.281", "1", "1.094"}},
        {2, 0, "10", {"10", "2.78", "0.625", "0.283"}},
        {1, 3, "0", {"0", "0", "0", "0", "0", "0"}},
        {0, 0, "-5", {"-5", "-0.197", "-0.5", "-0.016", "-0.005", "-0.005"}},
        {4, 0, "0.0001", {"0.0001", "0", "0.001", "0", "0.209", "0.001"}},
        {6, 2, "1", {"1000", "1.76", "1", "35.195", "0.001", "61.024"}},
    };
    for (const auto& t : cases) {
        chooseType(t.option);
        typeInto(t.box, t.typed);
        EXPECT_EQ(boxes(), t.expected) << t.option << " box " << t.box << " " << t.typed;
        EXPECT_EQ(state.TAActiveBox, t.box);
    }
}

TEST_F(ConversionsTest, EnteringABoxSelectsItAndMarksItWhite) {
    typeInto(0, "25.4");
    c("TAConvTB", 2).userFocus();
    EXPECT_EQ(c("TAConvTB", 2).backColor(), (Rgb{255, 255, 255}));
    EXPECT_EQ(c("TAConvTB", 0).backColor(), (Rgb{224, 224, 224}));
    EXPECT_EQ(c("TAConvTB", 2).selLength(), 4);
    type("10");  // replaces the selected "2.54"
    EXPECT_EQ(boxes(), (std::vector<std::string>{"100", "3.937", "10", "0.328", "0.1", "0.109"}));
}

TEST_F(ConversionsTest, TypingIsFiltered) {
    typeInto(0, "-");
    EXPECT_EQ(boxes(), (std::vector<std::string>{"-", "", "", "", "", ""}));
    type("5");
    EXPECT_EQ(c("TAConvTB", 1).text(), "-0.197");
    c("TAConvTB", 0).userSetText("");
    typeInto(0, "1.2.a,3");
    EXPECT_EQ(c("TAConvTB", 0).text(), "1.23");
}

TEST_F(ConversionsTest, NoDecimalsMeansWholeNumbers) {
    pick(c("Combo2"), "0");
    EXPECT_EQ(state.TAFormat, "0");
    typeInto(0, "0.6");
    EXPECT_EQ(boxes(), (std::vector<std::string>{"0.6", "0", "0", "0", "0", "0"}));
    c("TAConvTB", 0).userSetText("2540");
    EXPECT_EQ(boxes(), (std::vector<std::string>{"2540", "100", "254", "8", "3", "3"}));
}

TEST_F(ConversionsTest, MoreDecimalsReformatTheTypedBox) {
    typeInto(0, "2");
    pick(c("Combo2"), "5");
    EXPECT_EQ(state.TADecimals, 5);
    EXPECT_EQ(state.TAFormat, "0.00000");
    EXPECT_EQ(boxes(),
              (std::vector<std::string>{"2.00000", "0.07874", "0.2", "0.00656", "0.002", "0.00219"}));
}

TEST_F(ConversionsTest, SwitchingTypeEmptiesTheBoxes) {
    typeInto(0, "25.4");
    c("TAConvTB", 3).userFocus();
    chooseType(1);
    EXPECT_EQ(boxes(), (std::vector<std::string>(6, "")));
    EXPECT_EQ(focus.focusedName(), "TAConvTB(0)");
    EXPECT_EQ(state.TAActiveBox, 0);
    EXPECT_EQ(c("TAConvTB", 0).backColor(), (Rgb{255, 255, 255}));
    EXPECT_EQ(c("TAConvTB", 3).backColor(), (Rgb{224, 224, 224}));
    chooseType(0);  // the focused box itself is hidden and shown again
    EXPECT_EQ(state.TAActiveBox, 0);
    EXPECT_EQ(c("TAConvTB", 0).backColor(), (Rgb{255, 255, 255}));
    chooseType(0);
    EXPECT_EQ(boxes(), (std::vector<std::string>(6, "")));
    EXPECT_EQ(c("TAConvTB", 1).backColor(), (Rgb{224, 224, 224}));
}

TEST_F(ConversionsTest, AResultTooLargeToHoldLeavesItsBoxAlone) {
    chooseType(1);
    c("TAConvTB", 0).userFocus();
    c("TAConvTB", 0).userSetText(std::string(308, '9'));  // ounces to milligrams overflows
    const auto texts = boxes();
    EXPECT_EQ(texts[1], "");
    EXPECT_EQ(texts[2].substr(0, 4), "6250");  // pounds are still written out
}

TEST(RemoveTrail, TrimsComputedResults) {
    const struct {
        const char* text;
        int decimals;
        const char* expected;
    } cases[] = {
        {"12.000", 3, "12"},     {"12.500", 3, "12.5"},   {"0.030", 3, "0.03"},  {"0.000", 3, "0"},
        {"-0.000", 3, "0"},      {"100.000", 3, "100"},   {"-3.100", 3, "-3.1"}, {"12", 3, "12"},
        {"0.00200", 5, "0.002"}, {"12.000", 0, "12.000"},
    };
    for (const auto& t : cases) EXPECT_EQ(removeTrail(t.text, t.decimals), t.expected) << t.text;
}

}  // namespace
}  // namespace pv::testing
