/*
 * Checks the wire gauge tables. The columns returned by gaugeColumns are checked against each
 * other for row layout, shrinking diameters and metric conversion, and the window's wire gauge
 * view is driven through its five drop-down lists. Before each test, GaugesTest opens the window,
 * switches Combo1 to Conversions and clicks conversion option 5, so every list already holds all
 * 63 rows. Picking a row in any list is expected to select the same row in all five.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "techass_fixture.h"
#include "techassist/wire_gauges.h"

namespace pv::testing {
namespace {

class GaugesTest : public TechAssTest {
  protected:
    GaugesTest() {
        openWindow();
        pick(c("Combo1"), "Conversions");
        c("TAConvOpt", 5).userClick();
    }

    // Reads the current text of the five drop-down lists in order, so a whole row can be compared
    // at once.
    std::vector<std::string> shown() {
        std::vector<std::string> texts;
        for (int i = 0; i < 5; ++i) texts.push_back(c("TAConvDrop", i).text());
        return texts;
    }
};

// The stored columns checked against each other rather than against a copy of the table.
class GaugeTable : public ::testing::Test {
  protected:
    // Declared before the references below so that they bind to an array that is already built.
    // Column 2, the British gauge in millimetres, is checked through the window instead.
    const std::array<std::vector<std::string>, kGaugeLists> lists = gaugeColumns();
    const std::vector<std::string>& wireNumbers = lists[0];
    const std::vector<std::string>& swgInches = lists[1];
    const std::vector<std::string>& awgInches = lists[3];
    const std::vector<std::string>& awgMillimetres = lists[4];

    static double inches(const std::string& text) { return std::stod(text); }
    // "11,684" and "0,9119": the millimetres have always been written with a decimal comma.
    static double commaMillimetres(const std::string& text) {
        std::string point = text;
        std::replace(point.begin(), point.end(), ',', '.');
        return std::stod(point);
    }
};

TEST_F(GaugeTable, WireNumbersRunFromSevenAughtToFiftySix) {
    for (const auto& list : lists) ASSERT_EQ(list.size(), static_cast<std::size_t>(kGaugeRows));
    // Row 7 - aughts holds the wire with that many aughts: 7/0 at row 0 down to 1/0 at row 6. Each
    // is written as that many zeros followed by "(n/0)".
    for (int aughts = 7; aughts >= 1; --aughts) {
        const std::string& number = wireNumbers[static_cast<std::size_t>(7 - aughts)];
        EXPECT_EQ(number.substr(0, static_cast<std::size_t>(aughts)),
                  std::string(static_cast<std::size_t>(aughts), '0'))
            << number;
        EXPECT_TRUE(number.ends_with("(" + std::to_string(aughts) + "/0)")) << number;
    }
    // Wire n then sits at row n + 6, so wire 56 is row 62, the last of the 63.
    for (int wire = 1; wire <= 56; ++wire) {
        EXPECT_EQ(wireNumbers[static_cast<std::size_t>(wire + 6)], std::to_string(wire));
    }
}

TEST_F(GaugeTable, DiametersShrinkWithEachWireNumber) {
    const auto shrinks = [](const std::vector<std::string>& column, std::size_t first, std::size_t last) {
        for (std::size_t row = first + 1; row <= last; ++row) {
            EXPECT_LT(inches(column[row]), inches(column[row - 1])) << "row " << row;
        }
    };
    // The British inches run from 7/0 to wire 50 at row 56. Rows 57 to 62, wires 51 to 56, have no
    // value.
    shrinks(swgInches, 0, 56);
    // The American gauge has no 7/0, so its inches start at row 1. Its millimetres start only at
    // row 3, the 4/0 wire.
    shrinks(awgInches, 1, 62);
    for (std::size_t row = 57; row < 63; ++row) EXPECT_EQ(swgInches[row], "N/A");
    EXPECT_EQ(awgInches[0], "N/A");
    for (std::size_t row = 0; row < 3; ++row) EXPECT_EQ(awgMillimetres[row], "N/A");
}

// The American gauge stores both columns: each millimetre text is the inches x 25.4, within one
// unit of its last decimal (three decimals from 1 mm up, four below).
TEST_F(GaugeTable, AmericanMillimetresAreTheInchesTimes25Point4) {
    // Wire 47 has always shown 0,0350 for 0.0014 inches (0.03556 mm).
    constexpr std::size_t kWire47 = 53;
    for (std::size_t row = 3; row < 63; ++row) {
        const std::string& text = awgMillimetres[row];
        const double millimetres = commaMillimetres(text);
        // Counts the characters after the comma, for example 4 for "0,9119".
        const std::size_t decimals = text.size() - text.find(',') - 1;
        EXPECT_EQ(decimals, millimetres >= 1 ? 3u : 4u) << text;
        // One unit of the last decimal: 0.0001 for four decimals, 0.001 for three.
        const double lastDigit = std::pow(10.0, -static_cast<double>(decimals));
        // For "0,9119" against 0.0359 inches: 0.0359 x 25.4 = 0.91186, an error of 0.00004, which
        // is within 0.0001.
        const double error = std::abs(millimetres - inches(awgInches[row]) * 25.4);
        if (row == kWire47) {
            // Wire 47 is off by 0.03556 - 0.0350 = 0.00056, which is more than one unit but no
            // more than six. The first message fires if that row ever comes into line.
            EXPECT_GT(error, lastDigit) << "wire 47 agrees now: drop it from the exceptions";
            EXPECT_LE(error, 6 * lastDigit) << text;
        } else {
            EXPECT_LE(error, lastDigit) << "row " << row << ": " << text;
        }
    }
}

TEST_F(GaugesTest, TheGaugeViewReplacesTheBoxes) {
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(c("TAConvTB", i).visible());
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(c("TAConvDrop", i).visible());
        // Each list holds every row from 7/0 to 56, and nothing is selected yet.
        EXPECT_EQ(c("TAConvDrop", i).listCount(), 63);
        EXPECT_EQ(c("TAConvDrop", i).listIndex(), -1);
    }
    const std::pair<int, const char*> labels[] = {{0, "Wire number"},
                                                  {2, "S.W.G. (Inches)"},
                                                  {3, "S.W.G. (mm)"},
                                                  {4, "A.W.G or B && S"},
                                                  {5, "A.W.G (Metric)"}};
    for (const auto& [index, caption] : labels) {
        EXPECT_TRUE(c("TAConvLab", index).visible());
        EXPECT_EQ(c("TAConvLab", index).caption(), caption);
    }
    EXPECT_FALSE(c("TAConvLab", 1).visible());
    EXPECT_FALSE(c("Combo2").visible());
    EXPECT_FALSE(c("Label14").visible());
    // The gauge view shows lists rather than boxes, so it leaves untouched the box count the
    // previous type set.
    EXPECT_EQ(state.TABoxCount, 6) << "left as the previous type set it";
    EXPECT_EQ(
        c("Label13").caption(),
        "Click any of the boxes below. Make your selection and the equivalent sizes will be shown in the "
        "other boxes.");
}

TEST_F(GaugesTest, ChoosingARowInOneListMovesAllFive) {
    const struct {
        int list;
        const char* item;
        std::vector<std::string> expected;
    } cases[] = {
        {0, "12", {"12", "0.104", "2.6416", "0.0808", "2,052"}},
        {1, "0.5", {"0000000(7/0)", "0.5", "12.7", "N/A", "N/A"}},
        {2, "11.7856", {"000000(6/0)", "0.464", "11.7856", "0.58", "N/A"}},
        {0, "56", {"56", "N/A", "N/A", "0.00049", "0,0124"}},
        {4, "0,9119", {"19", "0.04", "1.016", "0.0359", "0,9119"}},
    };
    // All cases share one window, so each pick starts from the row the previous case left
    // selected.
    for (const auto& t : cases) {
        pick(c("TAConvDrop", t.list), t.item);
        EXPECT_EQ(shown(), t.expected) << t.item;
    }
    // The last case picked wire 19, which is row 19 + 6 = 25, and the American inches list follows
    // to that row.
    EXPECT_EQ(c("TAConvDrop", 3).listIndex(), 25);
}

TEST_F(GaugesTest, MillimetresAreTheInchesTimes25Point4) {
    const Control& inches = c("TAConvDrop", 1);
    const Control& mm = c("TAConvDrop", 2);
    // The British millimetres use a decimal point and must equal the inches x 25.4 to within
    // rounding. Rows 57 to 62 have no value.
    for (int row = 0; row < 57; ++row) {
        const double expected = std::stod(inches.items()[static_cast<std::size_t>(row)]) * 25.4;
        EXPECT_NEAR(std::stod(mm.items()[static_cast<std::size_t>(row)]), expected, 1e-12) << row;
    }
    for (int row = 57; row < 63; ++row) EXPECT_EQ(mm.items()[static_cast<std::size_t>(row)], "N/A");
    // Row 33 is wire 27: 0.0164 inches x 25.4 = 0.41656 mm.
    EXPECT_EQ(mm.items()[33], "0.41656");
}

TEST_F(GaugesTest, OtherTypesHideTheListsButKeepTheirRow) {
    // A row is chosen before switching away, so the return to option 5 can show that the row is
    // kept while the lists are hidden.
    pick(c("TAConvDrop", 0), "12");
    c("TAConvOpt", 0).userClick();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(c("TAConvDrop", i).visible());
    c("TAConvOpt", 5).userClick();
    EXPECT_EQ(c("TAConvDrop", 0).text(), "12");
}

}  // namespace
}  // namespace pv::testing
