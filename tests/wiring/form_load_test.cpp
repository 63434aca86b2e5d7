/*
 * Starts the whole program through TestApp on test data folders and checks what the main form's
 * load does. It covers the calls made on each movie player and their order, the boxes and defaults
 * filled in, the panels hidden, the Technical Assistant loaded hidden, and the mouse hook set. It
 * also covers start-up failures: a second copy refused with a message, and missing or broken files
 * reported as a failed start. The remaining tests cover the application folder made canonical and
 * current, and closing the main window ending the program. Player calls are read back from the
 * platform's event log, per player through TestApp::calls and in overall order through
 * indexOfCall.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/test_app.h"
#include "wiring/form_load.h"

namespace pv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using testing::StartOptions;
using testing::TestApp;

const std::string kSwf = PV_TEST_DATA "/host/swf";
const std::string kKrf = PV_TEST_DATA "/host/krf";

// Position of the first logged call equal to `call` of `player`, counting every player event.
long indexOfCall(const TestApp& t, const std::string& player, const std::string& call) {
    // Counts player events only, so other logged events do not shift the positions compared below.
    // Returns -1 when no such call was logged.
    long i = 0;
    for (const headless::Event& e : t.platform.log().events()) {
        if (e.kind == "player") {
            if (e.data["name"] == player && TestApp::describeCall(e.data) == call) return i;
            ++i;
        }
    }
    return -1;
}

// One way of installing the movies. name becomes the test suffix, dir is the data folder to start
// from, and resources and extension build each movie's path.
struct MovieForm {
    const char* name;
    std::string dir;
    std::string resources;  // folder of the fixed movies, relative to the installation
    std::string extension;
};

class LoadSequence : public ::testing::TestWithParam<MovieForm> {};

TEST_P(LoadSequence, LoadsEveryPlayerWithItsMovieInOrder) {
    const MovieForm& form = GetParam();
    TestApp t;
    ASSERT_EQ(t.start(form.dir).status, StartStatus::Shown);
    // Paths are built on the canonical folder, which is also what AppDir holds, as the trailing
    // slash test shows.
    const std::string appDir = std::filesystem::canonical(form.dir).string();
    const auto path = [&](const std::string& name) {
        return appDir + form.resources + name + form.extension;
    };

    // Each player except MainFlash is first given an empty Movie() and then its file. MainFlash
    // gets its file straight after its layout calls.
    EXPECT_THAT(t.calls("swfHistory"), ElementsAre("Left(0)", "Top(0)", "Width(5295)", "Height(7050)",
                                                   "Movie()", "Movie(" + path("history") + ")", "Play()"));
    EXPECT_THAT(t.calls("PBox(7)"), ElementsAre("Movie()", "Movie(" + path("pbox7") + ")", "Playing(true)"));
    EXPECT_THAT(t.calls("PBox(15)"),
                ElementsAre("Movie()", "Movie(" + path("pbox15") + ")", "Playing(true)"));
    // After the toolbar movie starts playing, it receives TSetProperty calls for its back, forward
    // and history buttons, with back given twice.
    EXPECT_THAT(t.calls("flashy"),
                ElementsAre("Left(0)", "Top(0)", "Width(12000)", "Height(9000)", "Movie()",
                            "Movie(" + path("back") + ")", "Playing(true)", "TSetProperty(backbut, 7, 0)",
                            "TSetProperty(backbut, 7, 0)", "TSetProperty(forwardbut, 7, 0)",
                            "TSetProperty(historybut, 7, 0)"));
    EXPECT_THAT(t.calls("botflash"), ElementsAre("Width(7920)", "Height(750)", "Movie()",
                                                 "Movie(" + path("buttons") + ")", "Playing(true)"));
    for (const auto& [player, movie] :
         std::vector<std::pair<std::string, std::string>>{{"flashy2", "search"},
                                                          {"EnqFlash", "enquiry"},
                                                          {"feedFlash", "feedback"},
                                                          {"PreExcelFlash", "preexcel"},
                                                          {"AddFlash", "add"},
                                                          {"flashy3", "trade"}}) {
        // For these players the three calls only have to be present, in any order and among any
        // others.
        EXPECT_THAT(t.calls(player), IsSupersetOf(std::vector<std::string>{
                                         "Movie()", "Movie(" + path(movie) + ")", "Playing(true)"}))
            << player;
    }
    EXPECT_THAT(t.calls("MainFlash"), ElementsAre("Left(-300)", "Top(0)", "Width(9000)", "Height(12728)",
                                                  "Top(0)", "Movie(" + path("welcome") + ")", "Play()"));

    // The fixed movies first, then the welcome page, then the toolbar's buttons are hidden.
    const long history = indexOfCall(t, "swfHistory", "Movie(" + path("history") + ")");
    const long pbox1 = indexOfCall(t, "PBox(1)", "Movie(" + path("pbox1") + ")");
    const long back = indexOfCall(t, "flashy", "Movie(" + path("back") + ")");
    const long buttons = indexOfCall(t, "botflash", "Movie(" + path("buttons") + ")");
    const long welcome = indexOfCall(t, "MainFlash", "Movie(" + path("welcome") + ")");
    const long hidden = indexOfCall(t, "flashy", "TSetProperty(historybut, 7, 0)");
    // The five movie loads and the last TSetProperty call must come in this order among all player
    // calls.
    EXPECT_LT(history, pbox1);
    EXPECT_LT(pbox1, back);
    EXPECT_LT(back, buttons);
    EXPECT_LT(buttons, welcome);
    EXPECT_LT(welcome, hidden);
    EXPECT_EQ(t.state().CatCount, 3);
    EXPECT_TRUE(t.form().window.visible());
}

INSTANTIATE_TEST_SUITE_P(BothMovieForms, LoadSequence,
                         ::testing::Values(MovieForm{"swf", kSwf, "/resources/", ".swf"},
                                           MovieForm{"krf", kKrf, "/resources/krfs/", ".krf"}),
                         [](const ::testing::TestParamInfo<MovieForm>& param) {
                             // Names the two instances swf and krf rather than by number.
                             return std::string(param.param.name);
                         });

TEST(FormLoad, FillsBoxesDefaultsAndHidesPanels) {
    TestApp t;
    ASSERT_EQ(t.start(kSwf).status, StartStatus::Shown);
    Form1& form = t.form();
    const AppState& state = t.state();

    EXPECT_EQ(form.Text2.text(), "Version: 3.4  Last updated: 1 May 2026");
    const TechAssState& techAss = t->techAss.state();
    EXPECT_EQ(techAss.TADecimals, 3);
    EXPECT_EQ(techAss.TAFormat, "0.000");
    // The defaults "none chosen yet" make the Technical Assistant's load choose the first ones.
    EXPECT_EQ(techAss.TAFunction, 0);
    EXPECT_EQ(techAss.TAConversion, 0);
    EXPECT_EQ(state.EnqScrollStep, 202);
    // Every enquiry list starts with exactly one item; for the finish list that item is "Finish".
    for (Control* list : form.enquiryLists()) EXPECT_EQ(list->items().size(), 1u) << list->name();
    EXPECT_EQ(form.EnqFinList.items()[0], "Finish");
    EXPECT_EQ(form.PVCoNameBox.text(), "Smith Fixings");
    EXPECT_EQ(form.PVCoNameBox2.text(), "Smith Fixings");
    EXPECT_EQ(form.PvAdd1Box2.text(), "2 Mill Lane");
    EXPECT_EQ(form.PVMailBox.text(), "ann@example.com");
    EXPECT_EQ(form.PVMailBox2.text(), "ann@example.com");

    for (Control* panel : {&form.Picture1, &form.EnqShadow, &form.EnquiryBox, &form.FeedBox,
                           &form.PreExcelBox, &form.AddPartShadow, &form.AddPartBox}) {
        EXPECT_FALSE(panel->visible()) << panel->name();
    }
    // Material panels are numbered from 1, so index 0 is not checked.
    for (int i = 1; i <= kMaterialPanels; ++i)
        EXPECT_FALSE(form.MatBox[static_cast<std::size_t>(i)]->visible());
    EXPECT_FALSE(form.ListShadow.visible());  // drawn hidden; the first focus event would hide it too
    EXPECT_FALSE(form.tradebox.visible());

    // The Technical Assistant is loaded hidden, 200 twips from the top and the right.
    const Window& ta = t->techAss.window();
    EXPECT_TRUE(t->techAss.loaded());
    EXPECT_FALSE(ta.visible());
    EXPECT_EQ(ta.top(), 200);
    EXPECT_EQ(ta.width(), 3450);
    EXPECT_EQ(ta.height(), 6645);
    EXPECT_EQ(ta.left(), 12000 - 3450 - 200);
    // The mouse hook is set during load; the second-copy test shows it stays unset when start-up
    // is refused.
    EXPECT_TRUE(t.platform.hookSet());
    // The help file is expected in the application folder.
    EXPECT_EQ(t->helpFile, state.AppDir + "/partvane.hlp");
}

TEST(FormLoad, FirstLayoutUsesFactorOneAndTheMeasuredFactorAfterwards) {
    TestApp t;
    // 800 pixels at 120 per inch: 9600 twips wide, a scale of 0.8.
    StartOptions options;
    options.pixelsPerInch = 120;
    ASSERT_EQ(t.start(kSwf, options).status, StartStatus::Shown);
    // Text2's left is 8400 x 0.8 = 6720 twips.
    EXPECT_FLOAT_EQ(static_cast<float>(t.form().Text2.left()), 8400 * 0.8f);
    // The stored factor is 120 pixels per inch over 96, which is 1.25.
    EXPECT_DOUBLE_EQ(t.state().DpiFactor, 1.25);
    // The assistant is placed from the narrower screen: 9600 - 3450 - 200 = 5950.
    EXPECT_EQ(t->techAss.window().left(), 9600 - 3450 - 200);
}

TEST(FormLoad, SecondCopyIsRefusedAndTheProgramEnds) {
    TestApp t;
    StartOptions options;
    options.otherCopyRunning = true;
    // A refusal is a normal end: status Ended and exit code 0, one critical message box with only
    // an OK button, and one quit event.
    const StartResult result = t.start(kSwf, options);
    EXPECT_EQ(result.status, StartStatus::Ended);
    EXPECT_EQ(result.exitCode(), 0);
    const auto boxes = t.events("msgbox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].data["text"], "This program is already open.");
    EXPECT_EQ(boxes[0].data["title"], "Already open");
    EXPECT_EQ(boxes[0].data["icon"], "critical");
    EXPECT_EQ(boxes[0].data["buttons"], "ok");
    EXPECT_EQ(t.events("quit").size(), 1u);
    // No movie player is touched and no hook is set before the program ends.
    EXPECT_TRUE(t.events("player").empty());
    EXPECT_FALSE(t.form().window.visible());
    EXPECT_FALSE(t.platform.hookSet());
}

TEST(StartUp, MissingOrBrokenFilesAreReportedNotFatal) {
    const struct {
        std::string dir;
        std::string file;
    } cases[] = {
        {PV_TEST_DATA "/host/no_such_folder", "no_such_folder"},
        {PV_TEST_DATA "/install/no_krdet", "krdet.txt"},
        {PV_TEST_DATA "/host/bad_index", "codec.txt"},
    };
    // Each case uses a fresh TestApp, so state left by one start cannot carry into the next.
    for (const auto& c : cases) {
        TestApp t;
        const StartResult result = t.start(c.dir);
        // A missing folder, a missing install file and a broken index all give Failed with a
        // nonzero exit code and an error naming the file. In each case the main window is never
        // shown.
        EXPECT_EQ(result.status, StartStatus::Failed) << c.dir;
        EXPECT_NE(result.exitCode(), 0);
        ASSERT_TRUE(result.error) << c.dir;
        EXPECT_THAT(result.error->message(), ::testing::HasSubstr(c.file));
        EXPECT_FALSE(t.form().window.visible());
    }
}

TEST(StartUp, AppDirDropsOneTrailingSlashAndBecomesTheCurrentFolder) {
    TestApp t;
    // The trailing slash must not survive into AppDir, which equals the canonical folder without
    // one.
    ASSERT_EQ(t.start(kSwf + "/").status, StartStatus::Shown);
    const std::string canonical = std::filesystem::canonical(kSwf).string();
    EXPECT_EQ(t.state().AppDir, canonical);
    // Start-up also makes the application folder the process's current folder.
    EXPECT_EQ(std::filesystem::current_path().string(), canonical);
}

TEST(FormUnload, ClosingTheMainWindowRemovesTheMouseHookAndEndsTheProgram) {
    TestApp t;
    ASSERT_EQ(t.start(kSwf).status, StartStatus::Shown);
    // Closing the main window removes the hook that load set and marks the program as ended.
    t->form1.window.userClose();
    EXPECT_FALSE(t.platform.hookSet());
    EXPECT_TRUE(t->ended);
}

}  // namespace
}  // namespace pv
