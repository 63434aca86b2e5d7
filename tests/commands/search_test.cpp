/*
 * Tests the search in two layers. First come the free functions that split, normalise, score and
 * rank search words against a SearchIndex built from AppState. Then comes the search panel as the
 * user drives it through the flashy2 words, the two input boxes and List1. The panel tests build a
 * three-record catalogue in SetUp and open the panel. Each search writes its lines into List1 and
 * the matching record numbers into state().ResultRecords, line for line. Edits made straight to
 * AppState are seen only after catalogueChanged, or after the fixture helpers reset the index.
 */
#include <gtest/gtest.h>

#include "commands/navigation.h"
#include "commands/search.h"
#include "commands/search_engine.h"
#include "navigation_fixture.h"

namespace pv::testing {
namespace {

using namespace commands;

// The text box's prompt text; searching with it, or with nothing, is treated as an empty search
// and puts the prompt back.
const std::string kPrompt = "Enter search criteria here . . . . ";

// -- the pure search rules

TEST(SearchWords, SplitAtEverySpaceInCapitals) {
    // Words are split at each single space, so doubled, leading and trailing spaces give empty
    // words, and every letter is capitalised, accented ones included.
    EXPECT_EQ(splitSearchWords("hex bolt"), (std::vector<std::string>{"HEX", "BOLT"}));
    EXPECT_EQ(splitSearchWords("two  spaces"), (std::vector<std::string>{"TWO", "", "SPACES"}));
    EXPECT_EQ(splitSearchWords(" édge "), (std::vector<std::string>{"", "ÉDGE", ""}));

    std::string many;
    // There are 150 words plus a trailing space; the split keeps only the first 100, so the last
    // word kept is W100.
    for (int i = 1; i <= 150; ++i) many += "w" + std::to_string(i) + " ";
    const std::vector<std::string> words = splitSearchWords(many);
    ASSERT_EQ(words.size(), 100u);
    EXPECT_EQ(words.back(), "W100");
}

// One trailing S is removed once: BOLTSS keeps an S and a lone S becomes empty. A single hyphen is
// dropped, while a run of two or three hyphens leaves exactly one. "-S" loses both its S and its
// hyphen.
TEST(SearchWords, NormaliseDropsOnePluralSAndHyphensOnePassOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"BOLTS", "BOLT"}, {"NUTSERTS", "NUTSERT"}, {"BOLTSS", "BOLTS"}, {"S", ""},   {"T-BOLT", "TBOLT"},
        {"A--B", "A-B"},   {"A---B", "A-B"},        {"-S", ""},          {"--", "-"}, {"M6-", "M6"},
        {"", ""},
    };
    for (const auto& [word, normalised] : cases) EXPECT_EQ(normaliseSearchWord(word), normalised) << word;
}

class ScoringTest : public NavigationTest {
  protected:
    // Rebuilds the catalogue as a single record on every call. Resetting CatCount makes addRecord
    // return record 1 again, and emptying its keyword row stops words from an earlier case
    // lingering. The search text goes through the same split and normalise steps as a real search.
    // A fresh SearchIndex is built from state so the new keywords are used.
    int scoreOf(const std::string& searchText, std::initializer_list<std::string> keywords) {
        state().CatCount = 0;
        state().CatWords[1] = {};
        const int record = addRecord("sheet", "Sheet");
        setKeywords(record, keywords);
        std::vector<std::string> words = splitSearchWords(searchText);
        for (std::string& word : words) word = normaliseSearchWord(word);
        const SearchIndex index(state());
        const TextScores scores = scoreRecords(index.keywords(), words);
        tradeNameHit = scores.tradeNameHit;
        return scores.score[record];
    }
    bool tradeNameHit = false;
};

// An exact match after normalising scores 3, ignoring letter case. A search word that begins with
// a shorter keyword scores 1 (NUTSERT against NUT). A keyword longer than the word scores nothing.
// Scores add up over the search words, even repeated ones: "bolt bolt" gives 6. "hexagon" gets the
// prefix 1 from HEX plus the exact 3 from HEXAGON, making 4. Empty words never match an empty
// keyword.
TEST_F(ScoringTest, WordsScoreAgainstKeywords) {
    struct Case {
        std::string search;
        std::initializer_list<std::string> keywords;
        int score;
    };
    const Case cases[] = {
        {"BOLTS", {"BOLT"}, 3},
        {"nutserts", {"NUT"}, 1},
        {"NUT", {"NUTSERT"}, 0},
        {"M64", {"M6"}, 0},  // a two-character keyword never scores as a prefix
        {"m6", {"M6"}, 3},
        {"T-BOLT", {"tbolt"}, 3},
        {"bolt bolt", {"Bolt"}, 6},
        {"hex bolt", {"HEX", "BOLT", "SET"}, 6},
        {"hexagon", {"HEX", "HEXAGON"}, 4},
        {"a  b", {""}, 0},
    };
    for (const Case& tc : cases) EXPECT_EQ(scoreOf(tc.search, tc.keywords), tc.score) << tc.search;
}

TEST_F(ScoringTest, OnlyTheFirstTwentyKeywordsCount) {
    state().CatWords[1][21] = "LATE";
    EXPECT_EQ(scoreOf("late", {"A"}), 0);
}

// The keyword here ends in ©. A search word equal to it without the mark scores 3 and sets
// tradeNameHit, and a plural S is removed before that comparison. Typed with the mark, the word is
// an exact ordinary match for 3, with no trade name hit.
TEST_F(ScoringTest, ATradeNameScoresThreeAndIsReported) {
    EXPECT_EQ(scoreOf("tufnut", {"TUFNUT©"}), 3);
    EXPECT_TRUE(tradeNameHit);
    EXPECT_EQ(scoreOf("tufnuts", {"TUFNUT©"}), 3) << "the plural is dropped first";
    EXPECT_EQ(scoreOf("tufnut©", {"TUFNUT©"}), 3);
    EXPECT_FALSE(tradeNameHit) << "typed with its mark it is an ordinary keyword";
}

// Index 0 is a placeholder, and records start at 1. With a best of 9, records scoring 9 down to 6
// are kept in descending score order, with ties in record order, which gives 2, 6, 4, 3; record 1
// at 5 is dropped. With a best of 3 only the 3s are kept. Tables of zeros or holding only the
// placeholder give nothing.
TEST(SearchRanking, FourScoreGroupsBelowABestAboveThree) {
    //                          record:  1  2  3  4  5  6
    EXPECT_EQ(rankRecords({0, 5, 9, 6, 8, 0, 9}), (std::vector<int>{2, 6, 4, 3}));
    EXPECT_EQ(rankRecords({0, 1, 3, 2, 3}), (std::vector<int>{2, 4}));
    EXPECT_EQ(rankRecords({0, 0, 0}), std::vector<int>{});
    EXPECT_EQ(rankRecords({0}), std::vector<int>{});
}

// -- the search panel

class SearchPanelTest : public NavigationTest {
  protected:
    // The part numbers are written differently so the digit-only standard search can be checked.
    // "DIN 933-8", "9338" and "933 8" all reduce to 9338. "93380" has the same digits plus one
    // more and must not match. Records 1 and 2 share the HEX keyword, and record 3 carries the ©
    // trade name.
    void SetUp() override {
        NavigationTest::SetUp();
        const int setScrew = addRecord("setscrew", "Hex set screw", "20", "30");
        setParts(setScrew, {"DIN 933-8", "ISO 4017", "9338"});
        setKeywords(setScrew, {"Set screw", "HEX", "SET", "SCREW"});
        const int nut = addRecord("nut", "Hex nut", "21", "31");
        setParts(nut, {"DIN 934", "933 8"});
        setKeywords(nut, {"Nut", "HEX", "NUT"});
        const int insert = addRecord("insert", "Threaded insert", "22", "32");
        setParts(insert, {"93380"});
        setKeywords(insert, {"Insert", "TUFNUT©", "INSERT"});
        showSearchPanel();
    }
    void searchStandard(const std::string& text) {
        form().StandardInputBox.setText(text);
        fs("flashy2", "osm_standard");
    }
    void searchText(const std::string& text) {
        form().TextInputBox.setText(text);
        fs("flashy2", "osm_text");
    }
    // Only the first listCount entries belong to the list; the entry after the last line is
    // checked separately where it matters.
    std::vector<int> results() {
        return {state().ResultRecords.begin(), state().ResultRecords.begin() + form().List1.listCount()};
    }
    bool noFindShown() { return form().NoFind.visible() && form().NoFindCaption.visible(); }
};

TEST_F(SearchPanelTest, StandardSearchMatchesTheDigitsOfEachStandardNumber) {
    // "M 933-8" keeps only its digits, 9338. Every part slot whose digits equal them is listed as
    // "part - description" in record and slot order, so record 1 appears twice. The search also
    // clears the text box, focuses the first list line and sends the main page and both toolbar
    // players home.
    searchStandard("M 933-8");
    EXPECT_EQ(state().StandardDigits, "9338");
    EXPECT_EQ(form().List1.items(), (std::vector<std::string>{"DIN 933-8 - Hex set screw",
                                                              "9338 - Hex set screw", "933 8 - Hex nut"}));
    EXPECT_EQ(results(), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(state().ResultRecords[3], 0);
    EXPECT_EQ(form().List1.listIndex(), 0);
    EXPECT_EQ(focused(), "List1");
    EXPECT_FALSE(noFindShown());
    EXPECT_EQ(form().TextInputBox.text(), "");
    EXPECT_EQ(player("MainFlash").movie(), homePage());
    EXPECT_EQ(player("flashy").CurrentFrame(), 1);
    EXPECT_EQ(player("botflash").CurrentFrame(), 1);
}

// A miss shows both NoFind controls, takes List1 out of the tab order and focuses the standard box
// with all five characters selected. Text with no digits at all is also a miss, even when the list
// had the focus. A later hit puts the tab stop back.
TEST_F(SearchPanelTest, StandardSearchFindingNothingFocusesItsBox) {
    searchStandard("ISO 1");
    EXPECT_TRUE(noFindShown());
    EXPECT_TRUE(form().List1.items().empty());
    EXPECT_FALSE(form().List1.tabStop());
    EXPECT_EQ(focused(), "StandardInputBox");
    EXPECT_EQ(form().StandardInputBox.selLength(), 5);

    form().List1.setFocus();
    searchStandard("no digits");
    EXPECT_TRUE(noFindShown());
    EXPECT_EQ(focused(), "StandardInputBox");

    searchStandard("4017");
    EXPECT_FALSE(noFindShown());
    EXPECT_TRUE(form().List1.tabStop());
}

// Record 1 and 147 added records each have ten slots of 555, far more matching lines than the
// result table holds. Records 2 and 3 keep their own parts, so the lines jump from record 1
// straight to record 4.
TEST_F(SearchPanelTest, ARecordListedOncePerSlotStopsAtTheResultTable) {
    for (int slot = 1; slot <= 10; ++slot) state().CatParts[1][slot] = "555";
    for (int record = 4; record <= 150; ++record) {
        addRecord("r", "R");
        for (int slot = 1; slot <= 10; ++slot) state().CatParts[record][slot] = "555";
    }
    searchStandard("555");
    EXPECT_EQ(form().List1.listCount(), kMaxCatRecords + 1);
    EXPECT_EQ(state().ResultRecords[kMaxCatRecords], 103);  // 10 lines of record 1, then 10 per record
}

TEST_F(SearchPanelTest, TextSearchListsTheBestScoresFirst) {
    // "hex screw" gives record 1 a score of 6 (HEX and SCREW) and record 2 a score of 3 (HEX).
    // Both are listed, best first, with their descriptions as the lines.
    searchText("hex screw");
    EXPECT_EQ(form().List1.items(), (std::vector<std::string>{"Hex set screw", "Hex nut"}));
    EXPECT_EQ(results(), (std::vector<int>{1, 2}));
    EXPECT_EQ(focused(), "List1");
    EXPECT_EQ(form().List1.listIndex(), 0);

    searchText("nut");
    EXPECT_EQ(results(), (std::vector<int>{2})) << "a best score of 3 lists only the 3s";
}

// Both the prompt and an empty string count as empty. The prompt is put back and selected in full,
// and the stale line added first is cleared. Unlike the other searches, the main page is left as
// it was.
TEST_F(SearchPanelTest, ThePromptOrNothingIsAnEmptySearch) {
    const std::string page = player("MainFlash").movie();
    for (const std::string& typed : {kPrompt, std::string()}) {
        form().List1.addItem("old");
        searchText(typed);
        EXPECT_EQ(form().TextInputBox.text(), kPrompt);
        EXPECT_TRUE(noFindShown());
        EXPECT_TRUE(form().List1.items().empty());
        EXPECT_EQ(focused(), "TextInputBox");
        EXPECT_EQ(form().TextInputBox.selLength(), static_cast<int>(kPrompt.size()));
        EXPECT_EQ(player("MainFlash").movie(), page) << "the page stays";
    }
}

// The first search builds the index before the edits. After catalogueChanged, record 1 has gained
// a NUT keyword and record 3 a DIN 934 part. Cutting CatCount to 1 and rebuilding removes records
// 2 and 3 from the search.
TEST_F(SearchPanelTest, SearchesUseTheCatalogueAsLastPrepared) {
    searchText("nut");
    state().CatWords[1][5] = "nut";
    state().CatParts[3][2] = "DIN 934";
    catalogueChanged(t->searchIndex, t.state());
    searchText("nut");
    EXPECT_EQ(results(), (std::vector<int>{2, 1}));  // 6 for two keywords, then 3
    searchStandard("934");
    EXPECT_EQ(results(), (std::vector<int>{2, 3}));

    state().CatCount = 1;
    catalogueChanged(t->searchIndex, t.state());
    searchText("nut");
    EXPECT_EQ(results(), (std::vector<int>{1}));
}

// A text search clears the standard box even when it finds nothing; the miss selects the seven
// characters of the typed word.
TEST_F(SearchPanelTest, TextSearchFindingNothingSelectsTheText) {
    form().StandardInputBox.setText("934");
    searchText("grommet");
    EXPECT_TRUE(noFindShown());
    EXPECT_EQ(form().StandardInputBox.text(), "");
    EXPECT_EQ(focused(), "TextInputBox");
    EXPECT_EQ(form().TextInputBox.selLength(), 7);
}

// This word is recognised in either box and in any letter case. It shows an ok message instead of
// searching and leaves the list empty.
TEST_F(SearchPanelTest, FruitIsAnsweredInsteadOfSearched) {
    searchStandard("pgoocl");
    searchText("PgOoCl");
    const auto boxes = t.log().ofKind("msgbox");
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.data["text"], "Fruit is not a standard KR product.....yet");
        EXPECT_EQ(box.data["title"], "Partvane");
        EXPECT_EQ(box.data["buttons"], "ok");
    }
    EXPECT_TRUE(form().List1.items().empty());
    EXPECT_EQ(player("MainFlash").movie(), homePage()) << "the page went home first";
}

// A trade name hit lists record 3, shows tradebox and gives the focus to flashy3 rather than the
// list. Any word from flashy3 hides the notice and hands the focus back to List1. Once osm_hide
// has closed the search panel, the focus stays where it was put, on MainFlash.
TEST_F(SearchPanelTest, ATradeNameHitShowsTheNoticeWhichHandsTheFocusBack) {
    searchText("tufnut");
    EXPECT_EQ(results(), (std::vector<int>{3}));
    EXPECT_TRUE(form().tradebox.visible());
    EXPECT_EQ(focused(), "flashy3");
    EXPECT_EQ(form().List1.listIndex(), 0);

    fs("flashy3", "anything");
    EXPECT_FALSE(form().tradebox.visible());
    EXPECT_EQ(focused(), "List1");

    form().tradebox.setVisible(true);
    fs("flashy2", "osm_hide");
    app().focusPlayer(*form().MainFlash);
    fs("flashy3", "osm_hide");
    EXPECT_FALSE(form().tradebox.visible());
    EXPECT_EQ(focused(), "MainFlash") << "the search panel is closed";
}

// Enter (character 13) in either box runs a search without adding to the box's text. Enter or a
// double click in the list opens the chosen line. "screws" normalises to SCREW, which matches only
// record 1.
TEST_F(SearchPanelTest, EnterSearchesAndOpensWithoutReachingTheBox) {
    form().TextInputBox.userFocus();
    EXPECT_EQ(form().TextInputBox.selLength(), static_cast<int>(kPrompt.size())) << "focus selects the text";
    form().TextInputBox.userSetText("screws");
    form().TextInputBox.userTypeChar(13);
    EXPECT_EQ(form().TextInputBox.text(), "screws");
    EXPECT_EQ(results(), (std::vector<int>{1}));

    form().List1.userTypeChar(13);
    EXPECT_EQ(state().SelectedRecord, 1);
    EXPECT_EQ(state().PendingMovie, installed("/sheets/setscrew.swf"));

    form().StandardInputBox.userSetText("934");
    form().StandardInputBox.userTypeChar(13);
    EXPECT_EQ(form().StandardInputBox.text(), "934");
    EXPECT_EQ(results(), (std::vector<int>{2}));
    form().List1.userDblClick();
    EXPECT_EQ(state().SelectedRecord, 2);
}

TEST_F(SearchPanelTest, OpeningAResultQueuesItsSheetAndKeepsTheList) {
    state().UseKrfMovies = true;
    form().MatBox[2]->setVisible(true);
    form().EnquiryBox.setVisible(true);
    state().MaterialPanelOpen = true;
    searchText("hex");
    form().List1.userSelect(1);
    fs("flashy2", "osm_view");
    EXPECT_EQ(state().SelectedRecord, 2);
    EXPECT_EQ(state().CurrentProduct, 2);
    EXPECT_EQ(state().SheetRecord, 2);
    EXPECT_EQ(state().ScratchPath, "nut.krf");
    EXPECT_EQ(state().PendingMovie, installed("/sheets/krfs/nut.krf"));
    EXPECT_EQ(state().PendingBarFrame, 31);
    EXPECT_EQ(state().CurrentDescription, "Hex nut");
    EXPECT_EQ(player("flashy").CurrentFrame(), 21);
    EXPECT_EQ(player("MainFlash").movie(), state().AppDir);
    EXPECT_TRUE(form().Timer1->enabled());
    EXPECT_FALSE(form().EnquiryBox.visible());
    EXPECT_FALSE(form().MatBox[2]->visible());
    EXPECT_FALSE(state().MaterialPanelOpen);
    EXPECT_TRUE(form().Picture1.visible());
    EXPECT_EQ(focused(), "List1");
}

TEST_F(SearchPanelTest, ViewWithoutAChosenLineFocusesTheTextBox) {
    // With no line chosen, osm_view only moves the focus to the text box.
    fs("flashy2", "osm_view");
    EXPECT_EQ(focused(), "TextInputBox");
    EXPECT_EQ(state().SelectedRecord, 0);

    // A line whose stored record is no longer in the catalogue opens nothing.
    searchText("insert");
    // Record 3 is still on the list line but now lies beyond CatCount, so Timer1 stays off.
    state().CatCount = 2;
    fs("flashy2", "osm_view");
    EXPECT_EQ(state().SelectedRecord, 0);
    EXPECT_FALSE(form().Timer1->enabled());
}

TEST_F(SearchPanelTest, HideClosesThePanelToItsNarrowWidth) {
    // The closed width is 15 scaled by ScreenScale, here 15 × 1.6 = 24.
    state().ScreenScale = 1.6;
    fs("flashy2", "osm_hide");
    EXPECT_FALSE(form().Picture1.visible());
    EXPECT_DOUBLE_EQ(form().Picture1.width(), 15 * 1.6);
}

}  // namespace
}  // namespace pv::testing
