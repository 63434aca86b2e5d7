/*
 * Tests the history of viewed sheets on top of NavigationTest, with four catalogue records added
 * in SetUp. open() loads a record through flashy, lets time pass, then has the page report its
 * material at a frame; that report records an entry. HistRecord is read from index 1 up to
 * HistCount, and HistPos marks the current entry. The tests follow back, forward, picks from the
 * list, restarting a full history, and how the material word is split.
 */
#include <gtest/gtest.h>

#include "commands/navigation.h"
#include "navigation_fixture.h"

namespace pv::testing {
namespace {

using namespace commands;

class HistoryTest : public NavigationTest {
  protected:
    void SetUp() override {
        NavigationTest::SetUp();
        a = addRecord("hexbolt", "Hex bolt");
        b = addRecord("nutsert", "Nutsert");
        c = addRecord("washer", "Plain washer");
        d = addRecord("rivet", "Blind rivet");
    }

    // The page movie reports its material after playing on to `frame`.
    void pageReports(const std::string& args, long frame = 12) {
        player("MainFlash").playedTo(frame);
        fs("MainFlash", "material", args);
    }
    // Records are the numbers addRecord returned in SetUp; the report frame defaults to 12.
    void open(int record, const std::string& materialArgs, long frame = 12) {
        fs("flashy", "osm_load", std::to_string(record));
        t.advance(50);  // the sheet loads
        pageReports(materialArgs, frame);
    }
    // A clip counts as shown only if flashy has it and its flag is true; a missing clip counts as
    // hidden.
    bool clipShown(const std::string& clip) {
        const auto& clips = player("flashy").clips();
        const auto it = clips.find(clip);
        return it != clips.end() && it->second;
    }
    // Entries start at index 1, so this returns HistRecord[1] through HistRecord[HistCount].
    std::vector<int> records() {
        return {state().HistRecord.begin() + 1, state().HistRecord.begin() + 1 + state().HistCount};
    }

    int a = 0, b = 0, c = 0, d = 0;
};

// After two backs and a new open, entries past HistPos are dropped, so a, b, c becomes a, d. Going
// back reloads a sheet two frames before its report (12 becomes 10), and the replay's own report
// records nothing.
TEST_F(HistoryTest, BackTwiceThenANewPageDropsTheLaterEntries) {
    open(a, "Steel,Zinc");
    open(b, "Steel,Plain");
    open(c, "Brass,Plain");
    EXPECT_EQ(records(), (std::vector<int>{a, b, c}));
    EXPECT_EQ(state().HistPos, 3);
    EXPECT_TRUE(clipShown("backbut"));
    EXPECT_TRUE(clipShown("historybut"));

    fs("flashy", "osm_back");
    pageReports("Steel,Plain");
    fs("flashy", "osm_back");
    t.advance(50);
    EXPECT_EQ(player("MainFlash").movie(), installed("/sheets/hexbolt.swf"));
    EXPECT_EQ(player("MainFlash").CurrentFrame(), 10) << "two frames before the report";
    pageReports("Steel,Zinc");
    EXPECT_EQ(state().HistCount, 3) << "replaying records nothing";
    EXPECT_EQ(state().HistPos, 1);
    EXPECT_EQ(state().PendingMovie, installed("/sheets/hexbolt.swf"));
    EXPECT_FALSE(clipShown("backbut"));
    EXPECT_TRUE(clipShown("forwardbut"));

    fs("flashy", "osm_back");  // nothing before the first entry
    EXPECT_EQ(state().HistPos, 1);
    EXPECT_FALSE(state().HistoryNavigating);

    open(d, "Steel,Plain");
    EXPECT_EQ(records(), (std::vector<int>{a, d}));
    EXPECT_EQ(state().HistPos, 2);
    EXPECT_FALSE(clipShown("forwardbut"));
    // Each list line is the record's description and material joined by " - ".
    EXPECT_EQ(form().List2.items(), (std::vector<std::string>{"Hex bolt - Steel", "Blind rivet - Steel"}));
}

// As the expected states show, backbut is shown above the first entry and forwardbut below the
// last.
TEST_F(HistoryTest, ForwardWalksBackToTheLastEntry) {
    open(a, "Steel,Zinc");
    open(b, "Steel,Plain");
    open(c, "Brass,Plain");
    fs("flashy", "osm_back");
    fs("flashy", "osm_back");
    fs("flashy", "osm_forward");
    EXPECT_EQ(state().HistPos, 2);
    EXPECT_TRUE(clipShown("backbut"));
    EXPECT_TRUE(clipShown("forwardbut"));
    fs("flashy", "osm_forward");
    EXPECT_EQ(state().HistPos, 3);
    EXPECT_EQ(state().SheetRecord, c);
    EXPECT_FALSE(clipShown("forwardbut"));
}

// Going back from b to a sets a pending hexbolt sheet at frame 10 and a bar frame of 30, and moves
// flashy to frame 20. It also parks MainFlash on the app directory, arms Timer2, closes the
// material and enquiry panels and focuses TextInputBox.
TEST_F(HistoryTest, ReplayingAnEntryReloadsItsSheetAtTheRecordedFrame) {
    open(a, "Steel,Zinc", 12);
    open(b, "Steel,Plain", 40);
    showSearchPanel();
    form().MatBox[4]->setVisible(true);
    form().EnquiryBox.setVisible(true);
    state().MaterialPanelOpen = true;

    fs("flashy", "osm_back");
    EXPECT_EQ(state().PendingMovie, installed("/sheets/hexbolt.swf"));
    EXPECT_EQ(state().PendingMainFrame, 10) << "the frame two before the report";
    EXPECT_EQ(state().PendingBarFrame, 30);
    EXPECT_EQ(player("botflash").CurrentFrame(), 30);
    EXPECT_EQ(player("flashy").CurrentFrame(), 20);
    EXPECT_EQ(player("MainFlash").movie(), state().AppDir);
    EXPECT_EQ(state().CurrentDescription, "Hex bolt");
    EXPECT_EQ(state().CurrentProduct, a);
    EXPECT_TRUE(form().Timer2->enabled());
    EXPECT_FALSE(form().MatBox[4]->visible());
    EXPECT_FALSE(state().MaterialPanelOpen);
    EXPECT_FALSE(form().EnquiryBox.visible());
    EXPECT_EQ(focused(), "TextInputBox");
}

// List2 rows count from 0, so row 1 is the second entry and HistPos becomes 2.
TEST_F(HistoryTest, ClickingAHistoryLineShowsThatEntry) {
    open(a, "Steel,Zinc");
    open(b, "Steel,Plain");
    open(c, "Brass,Plain");
    fs("flashy", "osm_history");
    form().List2.userSelect(1);
    EXPECT_EQ(state().HistPos, 2);
    EXPECT_EQ(state().SheetRecord, b);
    EXPECT_TRUE(clipShown("backbut"));
    EXPECT_TRUE(clipShown("forwardbut"));
    EXPECT_TRUE(form().pbxHistory.visible()) << "the panel stays open";
    pageReports("Steel,Plain");
    EXPECT_EQ(state().HistCount, 3);

    form().List2.userSelect(0);
    EXPECT_FALSE(clipShown("backbut"));
}

// With 991 entries, the next open starts the history again at entry 1. With 990 entries it still
// appends, giving 991.
TEST_F(HistoryTest, AFullHistoryStartsAgain) {
    state().HistCount = 991;
    state().HistPos = 991;
    open(b, "Steel,Plain");
    EXPECT_EQ(state().HistCount, 1);
    EXPECT_EQ(state().HistPos, 1);
    EXPECT_EQ(state().HistRecord[1], b);
    EXPECT_EQ(form().List2.items(), (std::vector<std::string>{"Nutsert - Steel"}));

    state().HistCount = 990;
    state().HistPos = 990;
    open(c, "Brass,Plain");
    EXPECT_EQ(state().HistCount, 991) << "990 entries still grow";
}

// The material is the text before the first comma and the finish is everything after it. With no
// comma the finish is empty, and empty args change neither value.
TEST_F(HistoryTest, TheMaterialWordSplitsAtTheFirstComma) {
    struct Case {
        std::string args, material, finish;
    };
    const Case cases[] = {
        {"A4 Stainless,Plain", "A4 Stainless", "Plain"},
        {"Steel,Zinc, yellow", "Steel", "Zinc, yellow"},
        {"Nylon", "Nylon", ""},
        {",Black", "", "Black"},
        {"", "Before", "Kept"},
    };
    for (const Case& tc : cases) {
        state().CurrentMaterial = "Before";
        state().CurrentFinish = "Kept";
        fs("MainFlash", "material", tc.args);
        EXPECT_EQ(state().CurrentMaterial, tc.material) << tc.args;
        EXPECT_EQ(state().CurrentFinish, tc.finish) << tc.args;
    }
}

// AddHistory takes the record, frame and material as text. Record 0, unknown records, non-numbers
// and a non-numeric frame add nothing. loadhistory for record 5, beyond the four records, sets no
// pending movie and leaves Timer2 off.
TEST_F(HistoryTest, NothingIsRecordedForARecordOutsideTheCatalogue) {
    fs("MainFlash", "material", "Steel,Plain");  // the welcome page before any sheet: record 0
    for (const char* record : {"0", "5", "x", "", "99999"}) AddHistory(app(), record, "10", "Steel");
    AddHistory(app(), "1", "ten", "Steel");
    EXPECT_EQ(state().HistCount, 0);
    EXPECT_TRUE(form().List2.items().empty());

    loadhistory(app(), 5, 10);
    EXPECT_TRUE(state().PendingMovie.empty());
    EXPECT_FALSE(form().Timer2->enabled());
}

// Opening history closes the material panel and puts the list above its shadow; osm_hide from
// swfHistory hides both.
TEST_F(HistoryTest, TheHistoryPanelOpensAboveItsShadowAndCloses) {
    state().MaterialPanelOpen = true;
    fs("flashy", "osm_history");
    EXPECT_FALSE(state().MaterialPanelOpen);
    EXPECT_TRUE(form().ListShadow.visible());
    EXPECT_TRUE(form().pbxHistory.visible());
    EXPECT_GT(form().pbxHistory.zOrder(), form().ListShadow.zOrder());

    fs("swfHistory", "osm_hide");
    EXPECT_FALSE(form().ListShadow.visible());
    EXPECT_FALSE(form().pbxHistory.visible());
}

}  // namespace
}  // namespace pv::testing
