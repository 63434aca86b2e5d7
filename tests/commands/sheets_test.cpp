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
    bool onHomePage() { return player("MainFlash").movie() == "/opt/partvane/resources/intro.swf"; }
};

TEST_F(SheetsTest, LoadingARecordQueuesItsSheetAndKeepsTheSearchPanelOpen) {
    showSearchPanel();
    form().List1.setFocus();
    form().MatBox[12]->setVisible(true);
    form().EnquiryBox.setVisible(true);
    form().FeedBox.setVisible(true);
    state().MaterialPanelOpen = true;
    state().CurrentMaterial = "Brass";

    osmLoad(app(), "2");
    EXPECT_EQ(state().PendingMovie, "/opt/partvane/sheets/nutsert.swf");
    EXPECT_EQ(state().CurrentProduct, 2);
    EXPECT_EQ(state().SheetRecord, 2);
    EXPECT_EQ(state().PendingBarFrame, 31);
    EXPECT_EQ(state().PendingMainFrame, 1);
    EXPECT_EQ(state().CurrentDescription, "Nutsert");
    EXPECT_EQ(state().CurrentMaterial, "");
    EXPECT_EQ(player("MainFlash").movie(), "/opt/partvane") << "emptied until the timer loads the sheet";
    EXPECT_TRUE(form().Timer1->enabled());
    EXPECT_FALSE(panelShown(12));
    EXPECT_FALSE(state().MaterialPanelOpen);
    EXPECT_FALSE(form().EnquiryBox.visible());
    EXPECT_FALSE(form().FeedBox.visible());
    EXPECT_TRUE(form().Picture1.visible());
    EXPECT_EQ(focused(), "TextInputBox");
    EXPECT_EQ(player("flashy").CurrentFrame(), 0) << "the toolbar stays where it is";
}

TEST_F(SheetsTest, TheKrfFormLoadsTheKrfSheet) {
    state().UseKrfMovies = true;
    osmLoad(app(), "3");
    EXPECT_EQ(state().PendingMovie, "/opt/partvane/sheets/krfs/washer.krf");
}

TEST_F(SheetsTest, NumbersThatNameNothingDoNothing) {
    form().MatBox[3]->setVisible(true);
    for (const char* record : {"0", "4", "-1", "x", "", "2.5", "99999"}) osmLoad(app(), record);
    for (const char* panel : {"0", "16", "-1", "x", ""}) {
        osmToggleMat(app(), panel);
        osmShowMat(app(), panel);
    }
    for (const char* frame : {"x", "", "1e3", "99999"}) {
        osmFrameFromFrameMovie(app(), frame);
        osmNewmat(app(), frame);
    }
    for (const char* top : {"x", "", "--5", "nan", "inf", "12px"}) osmRepos(app(), top);
    osmSize(app(), 16, "100");
    osmSize(app(), 0, "100");
    osmSize(app(), 3, "-5");
    EXPECT_TRUE(state().PendingMovie.empty());
    EXPECT_FALSE(form().Timer1->enabled());
    EXPECT_FALSE(form().Timer2->enabled());
    EXPECT_FALSE(state().HistoryNavigating);
    EXPECT_TRUE(panelShown(3));
    EXPECT_EQ(form().MatBox[3]->height(), 0);
    EXPECT_TRUE(player("MainFlash").movie().empty());
}

TEST_F(SheetsTest, ToggleMatTwiceOpensAndClosesThePanelOnTheHomePage) {
    osmToggleMat(app(), "3");
    EXPECT_TRUE(panelShown(3));
    EXPECT_TRUE(state().MaterialPanelOpen);
    EXPECT_TRUE(onHomePage());
    EXPECT_EQ(player("botflash").CurrentFrame(), 1);
    const long openedAt = form().MatBox[3]->zOrder();

    osmToggleMat(app(), "3");
    EXPECT_FALSE(panelShown(3));
    EXPECT_FALSE(state().MaterialPanelOpen);
    EXPECT_TRUE(onHomePage());
    EXPECT_GT(openedAt, 0) << "the opened panel came to the front";
}

TEST_F(SheetsTest, ShowMatNeedsAPanelOpenedByToggleMat) {
    osmShowMat(app(), "5");
    EXPECT_FALSE(panelShown(5));

    osmToggleMat(app(), "2");
    osmShowMat(app(), "5");
    EXPECT_TRUE(panelShown(5));
    EXPECT_TRUE(panelShown(2)) << "panels already shown stay";

    osmToggleFalse(app());
    osmShowMat(app(), "6");
    EXPECT_FALSE(panelShown(6));
    EXPECT_TRUE(panelShown(5));

    osmHideMat(app());
    for (int panel = 1; panel <= kMaterialPanels; ++panel) EXPECT_FALSE(panelShown(panel)) << panel;
}

TEST_F(SheetsTest, SizeSetsThePanelHeightAndItsMovieWidth) {
    state().ScreenScale = 1.6;
    struct Case {
        int panel;
        double width;
    };
    for (const Case& tc : {Case{12, 2265}, Case{11, 2265}, Case{4, 1125}, Case{10, 1125}}) {
        osmSize(app(), tc.panel, "100");
        EXPECT_DOUBLE_EQ(form().MatBox[tc.panel]->height(), 1500 * 1.6) << tc.panel;
        EXPECT_DOUBLE_EQ(player(indexedName("PBox", tc.panel)).height(), 1500 * 1.6) << tc.panel;
        EXPECT_DOUBLE_EQ(player(indexedName("PBox", tc.panel)).width(), tc.width * 1.6) << tc.panel;
    }
}

TEST_F(SheetsTest, NewmatAndReposReloadTheSheetThroughTimer2) {
    osmLoad(app(), "1");
    form().Timer1->setEnabled(false);

    osmNewmat(app(), "6");
    EXPECT_EQ(state().PendingMainFrame, 6);
    EXPECT_FALSE(state().HistoryNavigating) << "a new material is recorded";
    EXPECT_TRUE(form().Timer2->enabled());
    EXPECT_EQ(player("MainFlash").movie(), "/opt/partvane");

    form().Timer2->setEnabled(false);
    state().DpiFactor = 1.25;
    osmRepos(app(), "-1500");
    EXPECT_DOUBLE_EQ(state().PendingMainTop, -1200);
    EXPECT_TRUE(state().HistoryNavigating);
    EXPECT_TRUE(form().Timer2->enabled());
    EXPECT_EQ(state().PendingMainFrame, 6);
}

TEST_F(SheetsTest, FrameWordsReturnHomeAndMoveTheToolbar) {
    osmFrameFromFrameMovie(app(), "14");
    EXPECT_EQ(player("flashy").CurrentFrame(), 14);
    EXPECT_TRUE(player("flashy").playing());
    EXPECT_EQ(player("botflash").CurrentFrame(), 1);
    EXPECT_TRUE(onHomePage());

    state().MaterialPanelOpen = true;
    osmFrameFromPanel(app(), "16");
    EXPECT_EQ(player("flashy").CurrentFrame(), 16);
    EXPECT_FALSE(player("flashy").playing()) << "from a panel the toolbar is not played";
    EXPECT_FALSE(state().MaterialPanelOpen);
    EXPECT_TRUE(onHomePage());
}

TEST_F(SheetsTest, WizardOpensOnlyFilesInsideTheResourcesFolder) {
    osmWizard(app(), "sizer.exe");
    osmWizard(app(), "wizards\\thread.exe");
    for (const char* refused : {"", "/etc/passwd", "../krf.ini", "..", "wizards/../../x", "a/./b",
                                "C:\\x.exe", "\\\\server\\x", "wizards/"}) {
        osmWizard(app(), refused);
    }
    const auto opened = t.log().ofKind("shell");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].data["file"], "/opt/partvane/resources/sizer.exe");
    EXPECT_EQ(opened[0].data["verb"], "open");
    EXPECT_EQ(opened[0].data["show"], 1);
    EXPECT_EQ(opened[1].data["file"], "/opt/partvane/resources/wizards/thread.exe");
    EXPECT_EQ(state().ScratchPath, "/opt/partvane/resources/wizards/thread.exe");
}

}  // namespace
}  // namespace pv::testing
