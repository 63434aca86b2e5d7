#include "techass_fixture.h"

namespace pv::testing {
namespace {

class GaugesTest : public TechAssTest {
  protected:
    GaugesTest() {
        openWindow();
        pick(c("Combo1"), "Conversions");
        c("TAConvOpt", 5).userClick();
    }

    std::vector<std::string> shown() {
        std::vector<std::string> texts;
        for (int i = 0; i < 5; ++i) texts.push_back(c("TAConvDrop", i).text());
        return texts;
    }
};

TEST_F(GaugesTest, TheGaugeViewReplacesTheBoxes) {
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(c("TAConvTB", i).visible());
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(c("TAConvDrop", i).visible());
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
    for (const auto& t : cases) {
        pick(c("TAConvDrop", t.list), t.item);
        EXPECT_EQ(shown(), t.expected) << t.item;
    }
    EXPECT_EQ(c("TAConvDrop", 3).listIndex(), 25);
}

TEST_F(GaugesTest, MillimetresAreTheInchesTimes25Point4) {
    const Control& inches = c("TAConvDrop", 1);
    const Control& mm = c("TAConvDrop", 2);
    for (int row = 0; row < 57; ++row) {
        const double expected = std::stod(inches.items()[static_cast<std::size_t>(row)]) * 25.4;
        EXPECT_NEAR(std::stod(mm.items()[static_cast<std::size_t>(row)]), expected, 1e-12) << row;
    }
    for (int row = 57; row < 63; ++row) EXPECT_EQ(mm.items()[static_cast<std::size_t>(row)], "N/A");
    EXPECT_EQ(mm.items()[33], "0.41656");
}

TEST_F(GaugesTest, OtherTypesHideTheListsButKeepTheirRow) {
    pick(c("TAConvDrop", 0), "12");
    c("TAConvOpt", 0).userClick();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(c("TAConvDrop", i).visible());
    c("TAConvOpt", 5).userClick();
    EXPECT_EQ(c("TAConvDrop", 0).text(), "12");
}

}  // namespace
}  // namespace pv::testing
