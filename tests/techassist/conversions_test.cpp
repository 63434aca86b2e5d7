/*
 * Checks the TechAss Conversions panel and its factor tables. The fixture picks Conversions, then
 * the tests choose a type with the TAConvOpt buttons and type into the TAConvTB boxes. Typing in
 * one box rewrites every other shown box from the typed value, rounded to the chosen decimals,
 * with trailing zeros trimmed. The state's TABoxCount, TAActiveBox, TAFormat and TADecimals follow
 * these actions. The ConversionFactors tests read convertUnit directly and check each table
 * against itself: a factor against its reverse, against every detour through a third unit, and
 * against the units in order of size. RemoveTrail checks how results are trimmed.
 */
#include <array>
#include <cmath>
#include <vector>

#include "techass_fixture.h"
#include "techassist/conversions.h"

namespace pv::testing {
namespace {

class ConversionsTest : public TechAssTest {
  protected:
    // Picking Conversions in Combo1 shows the panel and puts the focus on box 0.
    ConversionsTest() {
        openWindow();
        pick(c("Combo1"), "Conversions");
    }

    // Types 0 to 4 and 6 are used; 5 appears nowhere here.
    void chooseType(int option) { c("TAConvOpt", option).userClick(); }

    // Focusing first makes the box the one that receives the keys and the one recorded as
    // TAActiveBox.
    void typeInto(int box, const std::string& keys) {
        c("TAConvTB", box).userFocus();
        type(keys);
    }

    // Only TABoxCount boxes are read, so a four-box type gives four texts.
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
        // All six boxes are checked, so those past count must be hidden.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(c("TAConvTB", i).visible(), i < count) << t.option << " box " << i;
            EXPECT_EQ(c("TAConvLab", i).visible(), i < count);
            if (i < count) {
                EXPECT_EQ(c("TAConvLab", i).caption(), t.units[static_cast<std::size_t>(i)]);
            }
        }
        EXPECT_EQ(c("TAeq", 1).visible(), true);
        // The second "=" label shows only with six boxes.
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
    // The typed box keeps its text and the others show three decimals trimmed: 25.4 mm is 0.0833
    // feet, shown as "0.083", and 0.0278 yards, shown as "0.028".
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
        // The box typed into becomes the active one.
        EXPECT_EQ(state.TAActiveBox, t.box);
    }
}

TEST_F(ConversionsTest, EnteringABoxSelectsItAndMarksItWhite) {
    typeInto(0, "25.4");
    c("TAConvTB", 2).userFocus();
    // The entered box turns white and the box left behind turns grey. selLength 4 covers all of
    // "2.54", so typing replaces it.
    EXPECT_EQ(c("TAConvTB", 2).backColor(), (Rgb{255, 255, 255}));
    EXPECT_EQ(c("TAConvTB", 0).backColor(), (Rgb{224, 224, 224}));
    EXPECT_EQ(c("TAConvTB", 2).selLength(), 4);
    type("10");  // replaces the selected "2.54"
    EXPECT_EQ(boxes(), (std::vector<std::string>{"100", "3.937", "10", "0.328", "0.1", "0.109"}));
}

TEST_F(ConversionsTest, TypingIsFiltered) {
    // A lone "-" is not a number yet, so the other boxes stay empty.
    typeInto(0, "-");
    EXPECT_EQ(boxes(), (std::vector<std::string>{"-", "", "", "", "", ""}));
    type("5");
    EXPECT_EQ(c("TAConvTB", 1).text(), "-0.197");
    c("TAConvTB", 0).userSetText("");
    typeInto(0, "1.2.a,3");
    // The second '.', the 'a' and the ',' are dropped.
    EXPECT_EQ(c("TAConvTB", 0).text(), "1.23");
}

TEST_F(ConversionsTest, NoDecimalsMeansWholeNumbers) {
    // Format "0" rounds to whole numbers. 2540 mm is 254 cm, 8.33 feet, 2.54 metres and 2.78
    // yards, shown as 254, 8, 3 and 3.
    pick(c("Combo2"), "0");
    EXPECT_EQ(state.TAFormat, "0");
    typeInto(0, "0.6");
    EXPECT_EQ(boxes(), (std::vector<std::string>{"0.6", "0", "0", "0", "0", "0"}));
    c("TAConvTB", 0).userSetText("2540");
    EXPECT_EQ(boxes(), (std::vector<std::string>{"2540", "100", "254", "8", "3", "3"}));
}

// Five decimals pad the typed "2" to "2.00000", while computed values are trimmed: "0.2" for cm.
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
    // A new type empties the boxes, makes box 0 active and white, and turns the old box 3 grey.
    chooseType(1);
    EXPECT_EQ(boxes(), (std::vector<std::string>(6, "")));
    EXPECT_EQ(focus.focusedName(), "TAConvTB(0)");
    EXPECT_EQ(state.TAActiveBox, 0);
    EXPECT_EQ(c("TAConvTB", 0).backColor(), (Rgb{255, 255, 255}));
    EXPECT_EQ(c("TAConvTB", 3).backColor(), (Rgb{224, 224, 224}));
    chooseType(0);  // the focused box itself is hidden and shown again
    EXPECT_EQ(state.TAActiveBox, 0);
    EXPECT_EQ(c("TAConvTB", 0).backColor(), (Rgb{255, 255, 255}));
    // Choosing the type already shown still empties the boxes.
    chooseType(0);
    EXPECT_EQ(boxes(), (std::vector<std::string>(6, "")));
    EXPECT_EQ(c("TAConvTB", 1).backColor(), (Rgb{224, 224, 224}));
}

TEST_F(ConversionsTest, AResultTooLargeToHoldLeavesItsBoxAlone) {
    chooseType(1);
    c("TAConvTB", 0).userFocus();
    // About 1e308 ounces in milligrams goes past a double's range, so box 1 is left empty. The
    // pounds, which start with 6250, are still written in full digits.
    c("TAConvTB", 0).userSetText(std::string(308, '9'));  // ounces to milligrams overflows
    const auto texts = boxes();
    EXPECT_EQ(texts[1], "");
    EXPECT_EQ(texts[2].substr(0, 4), "6250");  // pounds are still written out
}

// The factor tables are checked against themselves, so a mistyped factor shows up without the
// test restating the table: converting there and back, or by way of a third unit, must come back
// to the value typed.
struct FactorTolerance {
    // One row for each type used; reverse and path bound the relative error.
    int type;
    double reverse;  // relative error allowed going there and back
    double path;     // relative error allowed against a detour through a third unit
};

// Weight, force and pressure have always shown rounded factors (ounces to grams x28.3 but grams
// to ounces /28.329), so their pairs agree only to about a tenth of a percent.
constexpr FactorTolerance kFactorTolerances[] = {
    {0, 1e-4, 3e-4}, {1, 1.5e-3, 5e-3}, {2, 1.5e-3, 5e-3},
    {3, 1e-4, 2e-4}, {4, 1.5e-3, 5e-3}, {6, 1e-4, 1e-4},
};

// A pair known to disagree: from is below to because only those pairs are checked, and reverse
// replaces the type's tolerance for that pair.
struct InconsistentPair {
    int type, from, to;
    double reverse;
    const char* reason;
};

constexpr InconsistentPair kInconsistentPairs[] = {
    {0, 3, 4, 4e-4, "feet to metres /3.28, but metres to feet x3.281"},
    {1, 1, 4, 3.5e-3, "a stone is x6350000 mg one way and /6369426.751 the other"},
    {1, 3, 4, 3.5e-3, "a stone is x6350 g one way and /6369.427 the other"},
    {1, 4, 5, 3.5e-3, "a stone is x6.35 kg one way and /6.369 the other"},
    {2, 1, 2, 2.5e-3, "newtons to pounds force /4.44, but pounds force to newtons x4.45"},
    {4, 1, 2, 3e-3, "megapascals to PSI x145, but PSI to megapascals /145.4"},
};

// Converting 1 of the from unit gives the multiplier.
double factor(int type, int from, int to) {
    return convertUnit(type, from, to, 1);
}

TEST(ConversionFactors, EveryFactorAgreesWithItsReverse) {
    for (const FactorTolerance& t : kFactorTolerances) {
        const int units = conversionType(t.type).boxCount;
        for (int from = 0; from < units; ++from) {
            // A unit converted to itself must be exactly 1.
            EXPECT_EQ(factor(t.type, from, from), 1) << t.type << " unit " << from;
            for (int to = from + 1; to < units; ++to) {
                // Example: feet to metres /3.28 and back x3.281 gives 3.281/3.28 − 1 ≈ 3.05e-4.
                // That is over type 0's 1e-4 but within the 4e-4 listed for the pair.
                const double error = std::abs(factor(t.type, from, to) * factor(t.type, to, from) - 1);
                double allowed = t.reverse;
                for (const InconsistentPair& p : kInconsistentPairs) {
                    if (p.type == t.type && p.from == from && p.to == to) {
                        allowed = p.reverse;
                        // A listed pair must still exceed the type's usual tolerance, so no entry
                        // outlives its need.
                        EXPECT_GT(error, t.reverse) << p.reason << ": no longer needs listing";
                    }
                }
                EXPECT_LE(error, allowed)
                    << conversionType(t.type).caption << ": "
                    << conversionType(t.type).units[static_cast<std::size_t>(from)] << " and back from "
                    << conversionType(t.type).units[static_cast<std::size_t>(to)];
            }
        }
    }
}

// A factor typed wrongly in both directions passes the reverse check; a detour catches it.
TEST(ConversionFactors, EveryFactorAgreesWithEveryDetour) {
    for (const FactorTolerance& t : kFactorTolerances) {
        const int units = conversionType(t.type).boxCount;
        for (int from = 0; from < units; ++from) {
            for (int to = 0; to < units; ++to) {
                for (int via = 0; via < units; ++via) {
                    // from, via and to must all differ. A four-unit type gives 4 × 3 × 2 = 24
                    // detours.
                    if (from == to || via == from || via == to) continue;
                    const double detour = factor(t.type, from, via) * factor(t.type, via, to);
                    EXPECT_NEAR(detour / factor(t.type, from, to), 1, t.path)
                        << conversionType(t.type).caption << ": unit " << from << " to " << to << " via "
                        << via;
                }
            }
        }
    }
}

// A table read the wrong way round (rows for columns) passes both checks above; the units in
// order of size catch it.
TEST(ConversionFactors, LargerUnitsGiveSmallerNumbers) {
    const struct {
        int type;
        std::vector<int> smallestFirst;
    } cases[] = {
        {0, {0, 2, 1, 3, 5, 4}},  // mm, cm, inches, feet, yards, metres
        {1, {1, 3, 0, 2, 5, 4}},  // mg, g, oz, lbs, kg, stones
        {2, {0, 1, 2, 3}},        // ounces, newtons, pounds, kilograms force
        {3, {3, 2, 1, 0}},        // kgf cm, lbf inches, newton metres, lbf feet
        {4, {4, 2, 5, 3, 0, 1}},  // pounds/foot², PSI, newtons/cm², kg/cm², bars, megapascals
        {6, {0, 5, 3, 1, 2, 4}},  // millilitres, cubic inches, fluid ounces, pints, litres, cubic metres
    };
    for (const auto& t : cases) {
        for (std::size_t i = 1; i < t.smallestFirst.size(); ++i) {
            const int smaller = t.smallestFirst[i - 1];
            const int larger = t.smallestFirst[i];
            // A larger unit counted in a smaller one is above 1; inches in mm is 25.4.
            EXPECT_GT(factor(t.type, larger, smaller), 1)
                << conversionType(t.type).units[static_cast<std::size_t>(larger)] << " in "
                << conversionType(t.type).units[static_cast<std::size_t>(smaller)];
        }
    }
}

// removeTrail drops trailing zeros and then the point. "-0.000" becomes "0", a text without a
// point is kept, and 0 decimals leaves the text untouched.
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
