/*
 * Tests the words that load sheets and work the material panels: osm_load, the panel toggles,
 * osm_size, osm_newmat, osm_repos, osm_frame and osm_wizard. It also calls openSearchResult and
 * loadhistory directly. SetUp adds hexbolt, nutsert and washer as records 1 to 3, with toolbar
 * frames 20–22 and bar frames 30–32. Loading happens in two stages. The command stores the movie
 * and frames in AppState's Pending fields, empties MainFlash to the installation folder and
 * enables Timer1, or Timer2 for material and position changes. The sheet itself loads later, when
 * that timer runs.
 */
#include <gtest/gtest.h>

#include "commands/navigation.h"
#include "navigation_fixture.h"

namespace pv::testing {
namespace {

using namespace commands;

class SheetsTest : public NavigationTest {
  protected:
    void SetUp() override {
        NavigationTest::SetUp();
        addRecord("hexbolt", "Hex bolt", "20", "30");
        addRecord("nutsert", "Nutsert", "21", "31");
        addRecord("washer", "Plain washer", "22", "32");
    }
    bool panelShown(int panel) { return form().MatBox[panel]->visible(); }
    bool onHomePage() { return player("MainFlash").movie() == homePage(); }
};

TEST_F(SheetsTest, LoadingARecordQueuesItsSheetAndKeepsTheSearchPanelOpen) {
    // The search panel, a focused list line, panel 12 and the enquiry and feed boxes are set up
    // first, so the test can see what osm_load closes and what it keeps.
    showSearchPanel();
    form().List1.addItem("a result");
    form().List1.setFocus();
    form().MatBox[12]->setVisible(true);
    form().EnquiryBox.setVisible(true);
    form().FeedBox.setVisible(true);
    state().MaterialPanelOpen = true;
    state().CurrentMaterial = "Brass";

    // The record number arrives as the word's argument string.
    fs("flashy", "osm_load", "2");
    // The path is built from record 2's sheet name. Main frame 1, the description and bar frame 31
    // are taken over, and the chosen material is cleared.
    EXPECT_EQ(state().PendingMovie, installed("/sheets/nutsert.swf"));
    EXPECT_EQ(state().CurrentProduct, 2);
    EXPECT_EQ(state().SheetRecord, 2);
    EXPECT_EQ(state().PendingBarFrame, 31);
    EXPECT_EQ(state().PendingMainFrame, 1);
    EXPECT_EQ(state().CurrentDescription, "Nutsert");
    EXPECT_EQ(state().CurrentMaterial, "");
    EXPECT_EQ(player("MainFlash").movie(), state().AppDir) << "emptied until the timer loads the sheet";
    EXPECT_TRUE(form().Timer1->enabled());
    EXPECT_FALSE(panelShown(12));
    EXPECT_FALSE(state().MaterialPanelOpen);
    EXPECT_FALSE(form().EnquiryBox.visible());
    EXPECT_FALSE(form().FeedBox.visible());
    EXPECT_TRUE(form().Picture1.visible());
    // The focus moves to the text box even though List1 had it before.
    EXPECT_EQ(focused(), "TextInputBox");
    EXPECT_EQ(player("flashy").CurrentFrame(), 0) << "the toolbar stays where it is";
}

TEST_F(SheetsTest, TheKrfFormLoadsTheKrfSheet) {
    state().UseKrfMovies = true;
    // The KRF form swaps in the krfs folder and the .krf ending, whichever player sends the word.
    fs("MainFlash", "osm_load", "3");
    EXPECT_EQ(state().PendingMovie, installed("/sheets/krfs/washer.krf"));
}

// Every malformed or out-of-range argument must be ignored. That covers record numbers outside 1–3
// (fractions and huge values included), panel numbers 0, 16, -1 or non-numbers, frames that are
// not plain in-range integers, tops that do not parse cleanly, a negative size, and osmSize on
// panels 0 and 16. The checks after the sends confirm that nothing moved.
TEST_F(SheetsTest, NumbersThatNameNothingDoNothing) {
    form().MatBox[12]->setVisible(true);
    const double height = form().MatBox[3]->height();
    const std::string page = player("MainFlash").movie();
    for (const char* record : {"0", "4", "-1", "x", "", "2.5", "99999"}) fs("flashy", "osm_load", record);
    for (const char* panel : {"0", "16", "-1", "x", ""}) {
        fs("flashy", "osm_togglemat", panel);
        fs("flashy", "osm_showmat", panel);
    }
    for (const char* frame : {"x", "", "1e3", "99999"}) {
        fs("flashy", "osm_frame", frame);
        fs("botflash", "osm_newmat", frame);
    }
    for (const char* top : {"x", "", "--5", "nan", "inf", "12px"}) fs("botflash", "osm_repos", top);
    fs("PBox(3)", "osm_size", "-5");
    osmSize(app(), 16, "100");
    osmSize(app(), 0, "100");
    EXPECT_TRUE(state().PendingMovie.empty());
    EXPECT_FALSE(form().Timer1->enabled());
    EXPECT_FALSE(form().Timer2->enabled());
    EXPECT_FALSE(state().HistoryNavigating);
    EXPECT_TRUE(panelShown(12));
    EXPECT_EQ(form().MatBox[3]->height(), height);
    EXPECT_EQ(player("MainFlash").movie(), page);
}

TEST_F(SheetsTest, ToggleMatTwiceOpensAndClosesThePanelOnTheHomePage) {
    // The first toggle opens panel 3, marks the material panel open and sends the page and
    // botflash home. The panel's z order is read while it is open, to show it was raised.
    fs("flashy", "osm_togglemat", "3");
    EXPECT_TRUE(panelShown(3));
    EXPECT_TRUE(state().MaterialPanelOpen);
    EXPECT_TRUE(onHomePage());
    EXPECT_EQ(player("botflash").CurrentFrame(), 1);
    const long openedAt = form().MatBox[3]->zOrder();

    fs("flashy", "osm_togglemat", "3");
    EXPECT_FALSE(panelShown(3));
    EXPECT_FALSE(state().MaterialPanelOpen);
    EXPECT_TRUE(onHomePage());
    EXPECT_GT(openedAt, 0) << "the opened panel came to the front";
}

// osm_showmat shows a panel only while osm_togglemat has set MaterialPanelOpen, and adds to the
// panels already shown. osm_togglefalse clears that flag without hiding anything. osm_hidemat
// hides every panel.
TEST_F(SheetsTest, ShowMatNeedsAPanelOpenedByToggleMat) {
    fs("flashy", "osm_showmat", "5");
    EXPECT_FALSE(panelShown(5));

    fs("flashy", "osm_togglemat", "2");
    fs("flashy", "osm_showmat", "5");
    EXPECT_TRUE(panelShown(5));
    EXPECT_TRUE(panelShown(2)) << "panels already shown stay";

    fs("flashy", "osm_togglefalse");
    fs("flashy", "osm_showmat", "6");
    EXPECT_FALSE(panelShown(6));
    EXPECT_TRUE(panelShown(5));

    fs("flashy", "osm_hidemat");
    for (int panel = 1; panel <= kMaterialPanels; ++panel) EXPECT_FALSE(panelShown(panel)) << panel;
}

// Sending from PBox(n) sets panel n's height and its player's height to 1500 scaled. The player's
// width is 2265 for panels 11 and 12 and 1125 for panels 4 and 10. With ScreenScale 1.6 that gives
// a height of 2400 and widths of 3624 or 1800.
TEST_F(SheetsTest, SizeSetsThePanelHeightAndItsMovieWidth) {
    state().ScreenScale = 1.6;
    struct Case {
        int panel;
        double width;
    };
    for (const Case& tc : {Case{12, 2265}, Case{11, 2265}, Case{4, 1125}, Case{10, 1125}}) {
        fs(indexedName("PBox", tc.panel), "osm_size", "100");
        EXPECT_DOUBLE_EQ(form().MatBox[tc.panel]->height(), 1500 * 1.6) << tc.panel;
        EXPECT_DOUBLE_EQ(player(indexedName("PBox", tc.panel)).height(), 1500 * 1.6) << tc.panel;
        EXPECT_DOUBLE_EQ(player(indexedName("PBox", tc.panel)).width(), tc.width * 1.6) << tc.panel;
    }
}

TEST_F(SheetsTest, NewmatAndReposReloadTheSheetThroughTimer2) {
    fs("flashy", "osm_load", "1");
    // Timer1 is turned off after the load so that only Timer2's state is tested.
    form().Timer1->setEnabled(false);

    fs("botflash", "osm_newmat", "6");
    EXPECT_EQ(state().PendingMainFrame, 6);
    EXPECT_FALSE(state().HistoryNavigating) << "a new material is recorded";
    EXPECT_TRUE(form().Timer2->enabled());
    EXPECT_EQ(player("MainFlash").movie(), state().AppDir);

    form().Timer2->setEnabled(false);
    state().DpiFactor = 1.25;
    // The top is divided by DpiFactor: -1500 / 1.25 = -1200. Unlike osm_newmat, this marks
    // HistoryNavigating and keeps the stored frame 6.
    fs("botflash", "osm_repos", "-1500");
    EXPECT_DOUBLE_EQ(state().PendingMainTop, -1200);
    EXPECT_TRUE(state().HistoryNavigating);
    EXPECT_TRUE(form().Timer2->enabled());
    EXPECT_EQ(state().PendingMainFrame, 6);
}

TEST_F(SheetsTest, FrameWordsReturnHomeAndMoveTheToolbar) {
    // From the toolbar, osm_frame plays flashy from frame 14 and sends botflash and the page home.
    fs("flashy", "osm_frame", "14");
    EXPECT_EQ(player("flashy").CurrentFrame(), 14);
    EXPECT_TRUE(player("flashy").playing());
    EXPECT_EQ(player("botflash").CurrentFrame(), 1);
    EXPECT_TRUE(onHomePage());

    state().MaterialPanelOpen = true;
    // From a PBox player the frame is set without playing, and the material panel is closed too.
    fs("PBox(7)", "osm_frame", "16");
    EXPECT_EQ(player("flashy").CurrentFrame(), 16);
    EXPECT_FALSE(player("flashy").playing()) << "from a panel the toolbar is not played";
    EXPECT_FALSE(state().MaterialPanelOpen);
    EXPECT_TRUE(onHomePage());
}

TEST_F(SheetsTest, ARecordRefusedForItsSheetNameNeverOpens) {
    // The sheet name climbs out of the sheets folder with "..". All three ways of opening the
    // record refuse it: osm_load, openSearchResult on a list line pointing at it, and loadhistory.
    // None of them queues a movie, starts Timer1 or sets CurrentProduct.
    const int refused = addRecord("../../home/x/private", "Refused");
    showSearchPanel();
    form().List1.addItem("Refused");
    state().ResultRecords[0] = refused;
    form().List1.setListIndex(0);

    fs("flashy", "osm_load", std::to_string(refused));
    openSearchResult(app());
    loadhistory(app(), refused, 1);
    EXPECT_TRUE(state().PendingMovie.empty());
    EXPECT_FALSE(form().Timer1->enabled());
    EXPECT_EQ(state().CurrentProduct, 0);

    fs("flashy", "osm_load", "3");
    EXPECT_EQ(state().PendingMovie, installed("/sheets/washer.swf")) << "the others still open";
}

TEST_F(SheetsTest, WizardOpensOnlyFilesInsideTheResourcesFolder) {
    // Only relative paths below resources are opened, with either kind of slash, using the verb
    // open and show 1. Empty, absolute, drive and UNC paths, any "." or ".." step and a trailing
    // slash are all refused. Backslashes become forward slashes in the opened path, and
    // ScratchPath keeps the last file opened.
    fs("flashy", "osm_wizard", "sizer.exe");
    fs("flashy", "osm_wizard", "wizards\\thread.exe");
    for (const char* refused : {"", "/etc/passwd", "../krf.ini", "..", "wizards/../../x", "a/./b",
                                "C:\\x.exe", "\\\\server\\x", "wizards/"}) {
        fs("flashy", "osm_wizard", refused);
    }
    const auto opened = t.log().ofKind("shell");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].data["file"], installed("/resources/sizer.exe"));
    EXPECT_EQ(opened[0].data["verb"], "open");
    EXPECT_EQ(opened[0].data["show"], 1);
    EXPECT_EQ(opened[1].data["file"], installed("/resources/wizards/thread.exe"));
    EXPECT_EQ(state().ScratchPath, installed("/resources/wizards/thread.exe"));
}

}  // namespace
}  // namespace pv::testing
