/*
 * Drives command dispatch through TestApp. TestApp starts the app from test data and sends
 * fs(player, word, args) calls as the movies would; the tests then check player calls, control
 * visibility, focus and AppState. The Dispatch fixture starts an 800-wide screen and clears the
 * log, so each test sees only its own events. Tests cover which players act on which words, the
 * frame-movie panel toggles as a parameterised table, number arguments that must be ignored, the
 * F1 and F2 keys, and focus around the players.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/dispatch.h"
#include "support/test_app.h"

namespace pv {
namespace {

using ::testing::ElementsAre;
using testing::StartOptions;
using testing::TestApp;

class Dispatch : public ::testing::Test {
  protected:
    // Height is three quarters of width, so start(1024) gives 1024 by 768. The log is cleared
    // after start so start-up events never count.
    void start(int screenWidth = 800) {
        StartOptions options;
        options.screenWidth = screenWidth;
        options.screenHeight = screenWidth * 3 / 4;
        ASSERT_EQ(t.start(PV_TEST_DATA "/host/swf", options).status, StartStatus::Shown);
        t.log().clear();
    }
    void SetUp() override { start(); }
    Form1& form() { return t.form(); }
    std::string focused() { return t->focus.focusedName(); }
    // Material panels are indexed from 1 to kMaterialPanels; index 0 of MatBox is not touched
    // here.
    void showAllMaterialPanels() {
        for (int i = 1; i <= kMaterialPanels; ++i)
            form().MatBox[static_cast<std::size_t>(i)]->setVisible(true);
    }
    // Each visible() adds 0 or 1 to the count.
    int shownMaterialPanels() {
        int shown = 0;
        for (int i = 1; i <= kMaterialPanels; ++i)
            shown += form().MatBox[static_cast<std::size_t>(i)]->visible();
        return shown;
    }
    TestApp t;
};

// osm_clear from EnqFlash, botflash or MainFlash itself does nothing to MainFlash. Only the frame
// movie flashy resets it: it loads the app directory, moves to the top, then loads and plays
// intro.swf.
TEST_F(Dispatch, ClearMeansTheHomePageOnlyFromTheFrameMovie) {
    const std::string intro = t.state().AppDir + "/resources/intro.swf";
    t.fs("EnqFlash", "osm_clear");
    t.fs("botflash", "osm_clear");
    t.fs("MainFlash", "osm_clear");
    EXPECT_TRUE(t.calls("MainFlash").empty());

    t.fs("flashy", "osm_clear");
    EXPECT_THAT(t.calls("MainFlash"),
                ElementsAre("Movie(" + t.state().AppDir + ")", "Top(0)", "Movie(" + intro + ")", "Play()"));
}

// Words match case-sensitively and without trimming. Unknown or empty words from each player leave
// no event and all 15 panels shown.
TEST_F(Dispatch, WordsAreExactAndUnknownWordsDoNothing) {
    showAllMaterialPanels();
    for (const char* player : {"flashy", "MainFlash", "flashy2", "swfHistory", "PBox(3)"}) {
        for (const char* word : {"OSM_CLEAR", "osm_clear ", "Material", "osm_nothing", ""})
            t.fs(player, word, "1");
    }
    EXPECT_TRUE(t.log().events().empty());
    EXPECT_EQ(shownMaterialPanels(), 15);
}

// From botflash even osm_back only hides panels 1 to 10; HistPos stays at 2 and panels above 10
// stay shown.
TEST_F(Dispatch, BottomBarHidesTheSmallMaterialPanelsForAnyWord) {
    t.state().HistCount = 2;
    t.state().HistPos = 2;
    showAllMaterialPanels();
    t.fs("botflash", "osm_back");
    EXPECT_EQ(t.state().HistPos, 2);
    EXPECT_TRUE(t.log().events().empty());
    for (int i = 1; i <= kMaterialPanels; ++i) {
        EXPECT_EQ(form().MatBox[static_cast<std::size_t>(i)]->visible(), i > 10) << i;
    }
}

// The bottom bar is given the frame one below the argument (7 becomes 6), and Timer2 is armed to
// deliver it; 10 of the 15 panels are hidden.
TEST_F(Dispatch, PageNewmatReachesTheBottomBarOneFrameEarlier) {
    showAllMaterialPanels();
    t.fs("MainFlash", "osm_newmat", "7");
    EXPECT_EQ(t.state().PendingMainFrame, 6);
    EXPECT_TRUE(form().Timer2->enabled());
    EXPECT_EQ(shownMaterialPanels(), 5);
}

// The toggle only marks a pending print, so the timer alone does nothing. The first material
// report clears the flag and saves frame 40; the second finds no flag. MainFlash sees a single
// Play, GotoFrame(39), Play sequence, one frame before the saved 40.
TEST_F(Dispatch, PrintToggleRunsThePrintOnceAtTheNextMaterial) {
    t.fs("botflash", "osm_printtoggle");
    EXPECT_TRUE(t.state().PrintTogglePending);
    t.advance(1000);
    EXPECT_TRUE(t.calls("MainFlash").empty());

    t.player("MainFlash").playedTo(40);
    t.fs("MainFlash", "material", "Steel,Zinc");
    EXPECT_FALSE(t.state().PrintTogglePending);
    t.fs("MainFlash", "material", "Steel,Zinc");
    t.advance(1000);
    EXPECT_EQ(t.state().SavedMainFrame, 40);
    EXPECT_THAT(t.calls("MainFlash"), ElementsAre("Play()", "GotoFrame(39)", "Play()"));
}

// A PanelToggles row: the word flashy sends twice, what is visible or hidden after the first send,
// how many of 15 material panels remain, the focused control, and what is hidden after the second
// send.
struct PanelCase {
    const char* word;
    std::vector<std::string> shown;   // after opening
    std::vector<std::string> hidden;  // after opening
    int materialPanelsLeft;           // of 15 shown before
    std::string focus;
    std::vector<std::string> closedHidden;  // after the second word
};

class PanelToggles : public Dispatch, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelToggles, OpenThenClose) {
    const PanelCase& c = GetParam();
    // Every other panel open, so that the word must close them.
    for (Control* panel : {&form().Picture1, &form().EnquiryBox, &form().EnqShadow, &form().AddPartBox,
                           &form().AddPartShadow, &form().FeedBox, &form().PreExcelBox}) {
        panel->setVisible(true);
    }
    // Panels the word should open start hidden, so seeing them visible proves the word showed
    // them.
    for (const std::string& name : c.shown) t.control(name).setVisible(false);
    showAllMaterialPanels();

    t.fs("flashy", c.word);
    for (const std::string& name : c.shown) EXPECT_TRUE(t.control(name).visible()) << name;
    for (const std::string& name : c.hidden) EXPECT_FALSE(t.control(name).visible()) << name;
    EXPECT_EQ(shownMaterialPanels(), c.materialPanelsLeft);
    EXPECT_EQ(focused(), c.focus);

    // PreExcelBox is shown again before the second word, so rows that list it in closedHidden
    // check that closing hides it too.
    form().PreExcelBox.setVisible(true);
    t.fs("flashy", c.word);
    for (const std::string& name : c.closedHidden) EXPECT_FALSE(t.control(name).visible()) << name;
}

// Rows are named by their word. osm_addpart is the only row that keeps all 15 material panels
// shown.
INSTANTIATE_TEST_SUITE_P(
    FrameMovieWords, PanelToggles,
    ::testing::Values(PanelCase{"osm_search",
                                {"Picture1"},
                                {"EnquiryBox", "EnqShadow", "AddPartBox", "AddPartShadow", "FeedBox"},
                                0,
                                "TextInputBox",
                                {"Picture1"}},
                      PanelCase{"osm_enquiry",
                                {"EnquiryBox", "EnqShadow"},
                                {"Picture1", "AddPartBox", "AddPartShadow", "FeedBox"},
                                5,
                                "SelDescBox",
                                {"EnquiryBox", "EnqShadow", "PreExcelBox"}},
                      PanelCase{"osm_feed",
                                {"FeedBox", "EnqShadow"},
                                {"Picture1", "EnquiryBox", "AddPartBox", "AddPartShadow", "PreExcelBox"},
                                5,
                                "txtFeed1",
                                {"FeedBox", "EnqShadow", "PreExcelBox"}},
                      PanelCase{"osm_addpart",
                                {"AddPartBox", "AddPartShadow"},
                                {"Picture1", "EnquiryBox", "EnqShadow", "FeedBox", "PreExcelBox"},
                                15,
                                "PartSizeBox",  // the welcome page is not the home page
                                {"PreExcelBox"}}),
    [](const ::testing::TestParamInfo<PanelCase>& param) { return std::string(param.param.word); });

// The width is scaled by screen width over 800: 1024 / 800 = 1.28. The first send widens the panel
// to 7500 units and the second narrows it to 15 units and hides it.
TEST_F(Dispatch, SearchPanelWidthFollowsTheScreenNotTheDpi) {
    start(1024);  // a scale of 1.28
    t.fs("flashy", "osm_search");
    EXPECT_FLOAT_EQ(static_cast<float>(form().Picture1.width()), 7500 * 1.28f);
    t.fs("flashy", "osm_search");
    EXPECT_FLOAT_EQ(static_cast<float>(form().Picture1.width()), 15 * 1.28f);
    EXPECT_FALSE(form().Picture1.visible());
}

// A second osm_addpart while the panel is open adds the filled-in part to the enquiry (EnqCount 1)
// and leaves the panel open.
TEST_F(Dispatch, AddPartWhileOpenAddsThePart) {
    t.fs("flashy", "osm_addpart");
    form().PartDescBox.setText("Bolt");
    form().PartMatlBox.setText("Steel");
    form().PartFinishBox.setText("Zinc");
    form().PartSizeBox.setText("M8");
    form().PartQtyBox.setText("10");
    t.fs("flashy", "osm_addpart");
    EXPECT_EQ(t.state().EnqCount, 1);
    EXPECT_TRUE(form().AddPartBox.visible());
}

// Each bad or out-of-range number is ignored even after the timer runs: no pending movie, product
// or main frame changes, no material panel opens and no history is recorded.
TEST_F(Dispatch, NumbersThatAreNotNumbersOrOutOfRangeDoNothing) {
    showAllMaterialPanels();
    const AppState before = t.state();
    const struct {
        const char* player;
        const char* word;
        const char* args;
    } cases[] = {
        {"flashy", "osm_load", "5000"},       {"flashy", "osm_load", "x"},
        {"flashy", "osm_load", "-1"},         {"flashy", "osm_showmat", "99"},
        {"flashy", "osm_showmat", "0"},       {"flashy", "osm_togglemat", "99"},
        {"flashy", "osm_frame", "x"},         {"MainFlash", "osm_load", "5000"},
        {"MainFlash", "osm_frame", "x"},      {"MainFlash", "osm_newmat", "x"},
        {"MainFlash", "osm_newmat", ""},      {"PBox(3)", "osm_load", "1001"},
        {"PBox(3)", "osm_size", "x"},         {"PBox(3)", "osm_frame", "1e9"},
        {"botflash", "osm_repos", "x"},       {"botflash", "osm_newmat", "x"},
        {"MainFlash", "osm_newmat", "99999"},
    };
    for (const auto& c : cases) t.fs(c.player, c.word, c.args);
    t.advance(1000);
    EXPECT_EQ(t.state().PendingMovie, before.PendingMovie);
    EXPECT_EQ(t.state().CurrentProduct, before.CurrentProduct);
    EXPECT_EQ(t.state().PendingMainFrame, before.PendingMainFrame);
    EXPECT_FALSE(t.state().MaterialPanelOpen);
    EXPECT_EQ(t.state().HistCount, 0);
}

TEST_F(Dispatch, F2InTheMainWindowOpensTheTechnicalAssistantAndF1TheHelpFile) {
    // 113 and 112 are the Windows virtual-key codes for F2 and F1.
    form().TextInputBox.userKeyDown(113);
    EXPECT_TRUE(t->techAss.window().visible());

    int keysSeenByTheBox = 0;
    form().TextInputBox.onKeyDown = [&](int&) { ++keysSeenByTheBox; };
    // For F1, userKeyDown returns false and the box's own handler never runs. The key opens the
    // help file through exactly one shell event.
    EXPECT_FALSE(form().TextInputBox.userKeyDown(112)) << "the help key is the window's alone";
    EXPECT_EQ(keysSeenByTheBox, 0);
    const auto opened = t.events("shell");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].data["file"], t->helpFile);
}

// Focus on any of the three players hides the history drop-down and its shadow and moves focus to
// Form1.
TEST_F(Dispatch, FocusOfThePlayersClosesTheHistoryDropDown) {
    for (const char* player : {"flashy", "botflash", "MainFlash"}) {
        form().ListShadow.setVisible(true);
        form().pbxHistory.setVisible(true);
        t.player(player).onGotFocus();
        EXPECT_FALSE(form().ListShadow.visible()) << player;
        EXPECT_FALSE(form().pbxHistory.visible()) << player;
        EXPECT_EQ(focused(), "Form1") << player;
    }
}

TEST_F(Dispatch, AGamePageKeepsTheKeyboard) {
    t->focus.moveToPlayer("MainFlash");
    t.state().PendingMovie = t.state().AppDir + "/sheets/Puzzle_Game.swf";
    t.player("MainFlash").onGotFocus();
    t.player("MainFlash").onLostFocus();
    EXPECT_EQ(focused(), "MainFlash");
    t.state().PendingMovie = t.state().AppDir + "/sheets/game.swf";
    t.player("MainFlash").onGotFocus();
    EXPECT_EQ(focused(), "Form1");
}

}  // namespace
}  // namespace pv
