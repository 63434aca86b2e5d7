/*
 * Drives the form's timers through a TestApp that starts the host on sample data, advances
 * simulated milliseconds and records player calls and platform events such as foreground, sendkeys
 * and msgbox. The Timers fixture starts the app and empties the log, so each test sees only its
 * own calls. Tests set state or enable a timer, advance time, then compare the recorded calls.
 * WindowWaits runs one set of window-wait checks against Timer3, Timer4 and Timer5, each with its
 * own title, keys and failure frame. ImportDialogs covers the follow-up after a spreadsheet paste.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_app.h"
#include "wiring/timers.h"

namespace pv {
namespace {

using ::testing::ElementsAre;
using testing::TestApp;

class Timers : public ::testing::Test {
  protected:
    void SetUp() override {
        // ASSERT stops the test at once if the host was not shown, and clearing the log drops
        // startup calls so that later ElementsAre checks count only what the test caused.
        ASSERT_EQ(t.start(PV_TEST_DATA "/host/swf").status, StartStatus::Shown);
        t.log().clear();
    }
    // Reads each event's "title", falling back to its "keys" and then to an empty string, so
    // foreground and sendkeys events compare as plain string lists.
    std::vector<std::string> titles(const std::string& kind) {
        std::vector<std::string> out;
        for (const auto& e : t.events(kind)) out.push_back(e.data.value("title", e.data.value("keys", "")));
        return out;
    }
    TestApp t;
};

// Timer1 loads the pending movie and bar frame in one tick and then turns itself off. Timer2 does
// the same for the main page with a frame and a position.
TEST_F(Timers, OneShotPageLoadsTickOnce) {
    AppState& s = t.state();
    s.PendingMovie = "/x/sheets/hexbolt.swf";
    s.PendingBarFrame = 3;
    t.form().Timer1->setEnabled(true);
    t.advance(100);
    EXPECT_THAT(t.calls("MainFlash"), ElementsAre("Movie(/x/sheets/hexbolt.swf)", "Play()"));
    EXPECT_THAT(t.calls("botflash"), ElementsAre("GotoFrame(3)", "Play()"));
    EXPECT_FALSE(t.form().Timer1->enabled());

    t.log().clear();
    s.PendingMainFrame = 4;
    s.PendingMainTop = -500;
    s.ScreenScale = 1.28;
    s.DpiFactor = 1.25;
    t.form().Timer2->setEnabled(true);
    t.advance(100);
    // Top is the pending top scaled by ScreenScale over DpiFactor: -500 * 1.28 = -640, and -640 /
    // 1.25 = -512.
    EXPECT_THAT(t.calls("MainFlash"),
                ElementsAre("Movie(/x/sheets/hexbolt.swf)", "GotoFrame(4)", "Play()", "Top(-512)"));
    EXPECT_FALSE(t.form().Timer2->enabled());
}

TEST_F(Timers, PrintSendsThePageBackOneFrameBeforeWherePrintingBegan) {
    t.player("MainFlash").playedTo(12);
    t.form().MatBox[4]->setVisible(true);
    t.form().PTester->setEnabled(true);
    // PTester fires at 250 ms, so nothing is called at 249 and the next single millisecond
    // triggers it.
    t.advance(249);
    EXPECT_TRUE(t.calls("MainFlash").empty());
    t.advance(1);  // PTester: "osm_print" as from the bottom bar
    EXPECT_FALSE(t.form().PTester->enabled());
    EXPECT_FALSE(t.form().MatBox[4]->visible());
    EXPECT_EQ(t.state().SavedMainFrame, 12);
    EXPECT_TRUE(t.state().HistoryNavigating);
    t.player("MainFlash").playedTo(30);
    t.advance(100);  // Timer6
    // Frame 11 is one before the saved frame 12, even though the player has since reached 30.
    EXPECT_THAT(t.calls("MainFlash"), ElementsAre("Play()", "GotoFrame(11)", "Play()"));
    EXPECT_TRUE(t.player("MainFlash").playing());
    EXPECT_FALSE(t.form().Timer6->enabled());
    // A further second adds no call, so Timer6 does not fire again once disabled.
    t.advance(1000);
    EXPECT_EQ(t.calls("MainFlash").size(), 3u);
}

struct WaitCase {
    const char* timer;
    const char* title;  // a matching title in another letter case
    std::vector<std::string> keys;
    // Frame played on PreExcelFlash when no window turns up within twenty ticks.
    long failureFrame;
};

class WindowWaits : public Timers, public ::testing::WithParamInterface<WaitCase> {
  protected:
    Timer& timer() { return *t.form().findTimer(GetParam().timer); }
    // WaitTicks is reset so that the tick counts asserted below start from zero. PreExcelBox is
    // shown so the tests can see a successful wait hide it.
    void startWait() {
        t.form().PreExcelBox.setVisible(true);
        t.state().WaitTicks = 0;
        timer().setEnabled(true);
    }
};

TEST_P(WindowWaits, EveryMatchingWindowIsServedInTheSameTick) {
    const WaitCase& c = GetParam();
    startWait();
    // The wait ticks every 1000 ms, so nothing is brought forward before then.
    t.advance(999);
    EXPECT_TRUE(t.events("foreground").empty());
    t.platform.openOutsideWindow("Untitled - Notes");
    t.platform.openOutsideWindow(std::string("1 ") + c.title);
    t.platform.openOutsideWindow(std::string("2 ") + c.title);
    t.log().clear();
    t.advance(1);

    // Both matching windows are served in one tick, newest first, and the window with an unrelated
    // title is skipped.
    EXPECT_THAT(titles("foreground"), ElementsAre(std::string("2 ") + c.title, std::string("1 ") + c.title));
    std::vector<std::string> keys = c.keys;
    // The expected key list is doubled because each of the two windows receives the case's keys.
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    EXPECT_EQ(titles("sendkeys"), keys);
    for (const auto& e : t.events("sendkeys")) EXPECT_TRUE(e.data["wait"].get<bool>());
    EXPECT_FALSE(timer().enabled());
    EXPECT_FALSE(t.form().PreExcelBox.visible());
    EXPECT_EQ(t.state().WaitTicks, 1);
    EXPECT_TRUE(t.calls("PreExcelFlash").empty());
}

TEST_P(WindowWaits, NoWindowWithinTwentyTicksShowsTheFailureFrame) {
    const WaitCase& c = GetParam();
    startWait();
    // Nineteen ticks keep the wait running without a failure. The twentieth ends it, and later
    // time leaves WaitTicks at 20.
    t.advance(19 * 1000);
    EXPECT_TRUE(timer().enabled());
    EXPECT_TRUE(t.calls("PreExcelFlash").empty());
    t.advance(1000);
    EXPECT_EQ(t.state().WaitTicks, 20);
    EXPECT_FALSE(timer().enabled());
    EXPECT_THAT(t.calls("PreExcelFlash"),
                ElementsAre("GotoFrame(" + std::to_string(c.failureFrame) + ")", "Play()"));
    EXPECT_TRUE(t.events("foreground").empty());
    t.advance(5000);
    EXPECT_EQ(t.state().WaitTicks, 20);
}

TEST_P(WindowWaits, AWindowFoundOnTheLastTickIsNoFailure) {
    startWait();
    t.advance(19 * 1000);
    // A window that appears just before the twentieth tick is served on that tick instead of
    // failing.
    t.platform.openOutsideWindow(GetParam().title);
    t.advance(1000);
    EXPECT_EQ(t.events("foreground").size(), 1u);
    EXPECT_TRUE(t.calls("PreExcelFlash").empty());
}

INSTANTIATE_TEST_SUITE_P(Timers345, WindowWaits,
                         ::testing::Values(WaitCase{"Timer3", "RE: enquiry FROM partvane - Message", {}, 26},
                                           WaitCase{"Timer4", "KRENQ.XLS - Spreadsheet", {"^v"}, 16},
                                           WaitCase{"Timer5", "feedback on PARTVANE", {}, 41}),
                         [](const ::testing::TestParamInfo<WaitCase>& param) {
                             // Names each instance after its timer, giving Timer3, Timer4 and
                             // Timer5.
                             return std::string(param.param.timer);
                         });

// A desktop that hides other programs' windows: the wait can only go by whether the desktop took
// on the hand-over, and must not claim a failure it cannot see.
TEST_P(WindowWaits, UnseenWindowsEndTheWaitOnTheDesktopsAnswer) {
    const WaitCase& c = GetParam();
    t.platform.outsideWindowsVisible = false;
    // Both desktop answers run in one test, so the log is cleared and the window closed each round
    // to keep the second round clean.
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "refused");
        t.log().clear();
        t.app->handOverAccepted = accepted;
        startWait();
        t.platform.openOutsideWindow(c.title);  // there, but not shown to the program
        t.advance(1000);
        EXPECT_FALSE(timer().enabled());
        EXPECT_TRUE(t.events("foreground").empty());
        EXPECT_TRUE(t.events("sendkeys").empty());
        EXPECT_EQ(t.form().PreExcelBox.visible(), !accepted);
        const auto boxes = t.events("msgbox");
        if (accepted) {
            EXPECT_TRUE(t.calls("PreExcelFlash").empty());
            // Only a case that has keys to send tells the user, in a message box, to press Ctrl+V.
            ASSERT_EQ(boxes.size(), c.keys.empty() ? 0u : 1u);
            if (!boxes.empty()) {
                EXPECT_THAT(boxes[0].data["text"].get<std::string>(), ::testing::HasSubstr("Ctrl+V"));
            }
        } else {
            EXPECT_THAT(t.calls("PreExcelFlash"),
                        ElementsAre("GotoFrame(" + std::to_string(c.failureFrame) + ")", "Play()"));
            EXPECT_TRUE(boxes.empty());
        }
        t.platform.closeOutsideWindow(c.title);
    }
}

// Windows in sight but keys that cannot reach them: the window comes to the front and the user is
// told what to press.
TEST_P(WindowWaits, KeysThatCannotReachTheWindowAreToldTheUser) {
    const WaitCase& c = GetParam();
    // With keys unable to leave the program, no sendkeys events are recorded, although the window
    // is still brought to the front.
    t.platform.keysReachOutside = false;
    startWait();
    t.platform.openOutsideWindow(c.title);
    t.advance(1000);
    EXPECT_EQ(t.events("foreground").size(), 1u);
    EXPECT_TRUE(t.events("sendkeys").empty());
    EXPECT_FALSE(timer().enabled());
    EXPECT_FALSE(t.form().PreExcelBox.visible());
    EXPECT_EQ(t.events("msgbox").size(), c.keys.empty() ? 0u : 1u);
    // The follow-up watch for import dialogs stays off when the paste could not be sent.
    EXPECT_FALSE(t.form().FollowUpWatch->enabled());
}

class ImportDialogs : public Timers, public ::testing::WithParamInterface<const char*> {};

// Pasted text raises a text import dialog, a pasted table one that asks for the import's options.
TEST_P(ImportDialogs, SpreadsheetPasteConfirmsTheImportDialogOnce) {
    t.form().Timer4->setEnabled(true);
    // The lower-case title still matches Timer4's wait, so matching ignores letter case.
    t.platform.openOutsideWindow("krenq.xls - Sheet");
    t.advance(1000);
    t.platform.openOutsideWindow(GetParam());
    t.advance(2000);
    t.advance(10000);
    EXPECT_THAT(titles("foreground"), ElementsAre("krenq.xls - Sheet", GetParam()));
    // The dialog is confirmed with a single ENTER after the paste, even though ten more seconds
    // pass.
    EXPECT_THAT(titles("sendkeys"), ElementsAre("^v", "{ENTER}"));
    EXPECT_FALSE(t.form().FollowUpWatch->enabled());
}

INSTANTIATE_TEST_SUITE_P(TextAndTable, ImportDialogs, ::testing::Values("Text Import", "Import Options"));

TEST_F(Timers, TextImportDialogIsWatchedForFiveSecondsOnly) {
    t.form().Timer4->setEnabled(true);
    t.platform.openOutsideWindow("krenq.xls");
    t.advance(1000);
    // After five seconds of watching, the follow-up watch is off, so a dialog that opens later
    // gets no ENTER.
    t.advance(5000);
    EXPECT_FALSE(t.form().FollowUpWatch->enabled());
    t.platform.openOutsideWindow("Text Import");
    t.advance(10000);
    EXPECT_THAT(titles("sendkeys"), ElementsAre("^v"));
}

}  // namespace
}  // namespace pv
