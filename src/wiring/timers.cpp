/*
 * Runs the main window's timer ticks. Some are one-shot: they load a movie or frame from values
 * left in app.state, or dispatch a print command, then switch themselves off. Timer3, Timer4 and
 * Timer5 poll for an outside mail or spreadsheet window. When a matching window turns up,
 * windowWaitTick brings it to the front and sends its keystrokes, and it may start the single
 * FollowUpWatch. FollowUpWatch then looks for a dialog that the paste can raise and confirms it
 * once. wireTimers binds each form timer to its tick by capturing app by reference, so app must
 * outlive the form's handlers.
 */
#include "wiring/timers.h"

#include "commands/dispatch.h"
#include "mainwindow/app.h"
#include "platform/text.h"

namespace pv {

namespace {

// Each follow-up tick subtracts this from the watch's remaining time, taking each tick to last
// this long.
constexpr int kFollowUpIntervalMs = kFollowUpWatchIntervalMs;

// The order here is what enquiryMailWait, spreadsheetWait and feedbackMailWait rely on: they pick
// entries 0, 1 and 2. Reordering the entries swaps the waits that the timers run.
const std::vector<WindowWait>& windowWaits() {
    // The mail body travels in the mailto address, so the mail windows need no keystrokes; the
    // spreadsheet gets a paste, which may raise the program's import dialog ("Text Import" for
    // text, "Import Options" for a table).
    static const std::vector<WindowWait> waits = {
        {"Timer3", "Enquiry from Partvane", {}, 26, {}, {}},
        {"Timer4",
         "krenq.xls",
         {"^v"},
         16,
         {{"Import", "{ENTER}", 5000}},
         "The rows of your enquiry are on the clipboard.\r\n\r\nIn the spreadsheet, click the first "
         "cell of the first empty row and press Ctrl+V to paste them."},
        {"Timer5", "Feedback on Partvane", {}, 41, {}, {}},
    };
    return waits;
}

// Outside windows whose title contains the text; the program's own window never counts.
template <typename Serve>
void forEachWindowTitled(App& app, const std::string& titleText, Serve serve) {
    const std::string& ownCaption = app.form1.window.caption();
    // Every matching window is served, not only the first one. doEvents runs after every window,
    // matched or not, so the main window keeps handling events during the walk.
    for (const OutsideWindow& window : app.ports.windows.topLevelWindows()) {
        if (!window.title.empty() && window.title != ownCaption &&
            text::containsIgnoreCase(window.title, titleText)) {
            serve(window);
        }
        app.ports.loop.doEvents();
    }
}

void startFollowUp(App& app, const WindowWait::FollowUp& followUp) {
    // Assigning replaces any watch already in progress, so only one follow-up is watched at a
    // time. The timer is switched off and then on so that it runs for the new watch.
    app.followUp = FollowUpWatch{followUp.titleText, followUp.keys, followUp.watchMs};
    app.form1.FollowUpWatch->setEnabled(false);
    app.form1.FollowUpWatch->setEnabled(true);
}

void showFailure(App& app, const WindowWait& wait) {
    app.form1.PreExcelFlash->GotoFrame(wait.failureFrame);
    app.form1.PreExcelFlash->Play();
}

void tellByHand(App& app, const WindowWait& wait) {
    app.ports.dialogs.messageBox({wait.byHand, "Partvane", MsgButtons::Ok, MsgIcon::Information, 1});
}

// Nothing to look for: the desktop's answer to the hand-over is all there is to know.
void endUnseenWait(App& app, const WindowWait& wait, Timer& timer) {
    timer.setEnabled(false);
    // A refused hand-over leaves the message panel visible and moves its movie to the failure
    // frame.
    if (!app.handOverAccepted) {
        showFailure(app, wait);
        return;
    }
    app.form1.PreExcelBox.setVisible(false);
    // The mail waits have no keys, so they end silently. The spreadsheet wait has its paste to do,
    // so the user is given the byHand text.
    if (!wait.keys.empty()) tellByHand(app, wait);
}

}  // namespace

const WindowWait& enquiryMailWait() {
    return windowWaits()[0];
}
const WindowWait& spreadsheetWait() {
    return windowWaits()[1];
}
const WindowWait& feedbackMailWait() {
    return windowWaits()[2];
}

void Timer1_Timer(App& app) {
    Form1& form = app.form1;
    form.MainFlash->setMovie(app.state.PendingMovie);
    form.MainFlash->Play();
    form.botflash->GotoFrame(app.state.PendingBarFrame);
    form.botflash->Play();
    form.Timer1->setEnabled(false);
}

void Timer2_Timer(App& app) {
    Form1& form = app.form1;
    const AppState& state = app.state;
    form.MainFlash->setMovie(state.PendingMovie);
    form.MainFlash->GotoFrame(state.PendingMainFrame);
    form.MainFlash->Play();
    // Multiplication comes before division. For example, PendingMainTop 100, ScreenScale 3 and
    // DpiFactor 2 give 100 * 3 / 2 = 150.
    form.MainFlash->setTop(static_cast<float>(state.PendingMainTop * state.ScreenScale / state.DpiFactor));
    form.Timer2->setEnabled(false);
}

void Timer6_Timer(App& app) {
    Form1& form = app.form1;
    // In long: the frame a movie reported may be the lowest an int holds.
    form.MainFlash->GotoFrame(static_cast<long>(app.state.SavedMainFrame) - 1);
    form.MainFlash->Play();
    form.Timer6->setEnabled(false);
}

void PTester_Timer(App& app) {
    // The timer is switched off before dispatching, which makes this tick one-shot. The print
    // command goes through the same handler as botflash's own FSCommands.
    app.form1.PTester->setEnabled(false);
    commands::botflash_FSCommand(app, "osm_print", "");
}

void windowWaitTick(App& app, const WindowWait& wait) {
    Form1& form = app.form1;
    Timer* timer = form.findTimer(wait.timer);
    if (!timer) return;
    // WaitTicks is a single counter in app.state that all three waits increase. kMaxWaitTicks is
    // compared against it.
    ++app.state.WaitTicks;
    if (!app.ports.windows.seesOtherWindows()) {
        endUnseenWait(app, wait, *timer);
        return;
    }

    // With no keys to send, the keys count as reaching, so the mail waits behave the same whether
    // or not keystrokes can reach other windows.
    const bool keysReach = wait.keys.empty() || app.ports.windows.keysReachOtherWindows();
    bool served = false;
    forEachWindowTitled(app, wait.keyText, [&](const OutsideWindow& window) {
        app.ports.windows.ForceForegroundWindow(window.handle);
        if (keysReach) {
            for (const std::string& keys : wait.keys) app.ports.windows.sendKeys(keys, true);
        }
        // Switching the timer off here does not stop the walk. Any further matching windows in the
        // same tick are also brought forward and sent the keys.
        timer->setEnabled(false);
        form.PreExcelBox.setVisible(false);
        if (keysReach) {
            for (const WindowWait::FollowUp& followUp : wait.followUps) startFollowUp(app, followUp);
        }
        served = true;
    });
    // The byHand message is shown once after the walk, however many windows matched.
    if (served && !keysReach) tellByHand(app, wait);

    // A window served on the last tick is a success, not a failure.
    if (!served && app.state.WaitTicks >= kMaxWaitTicks) {
        timer->setEnabled(false);
        showFailure(app, wait);
    }
}

void followUpWatchTick(App& app) {
    Timer& timer = *app.form1.FollowUpWatch;
    if (!app.followUp) {
        timer.setEnabled(false);
        return;
    }
    // The watch is copied because app.followUp may be reset below.
    const FollowUpWatch watch = *app.followUp;
    bool served = false;
    forEachWindowTitled(app, watch.titleText, [&](const OutsideWindow& window) {
        if (served) return;  // confirmed once
        app.ports.windows.ForceForegroundWindow(window.handle);
        app.ports.windows.sendKeys(watch.keys, true);
        served = true;
    });
    // After n ticks without a match, remainingMs is watchMs minus n times the interval. The watch
    // ends at the first tick where that reaches zero or less, or as soon as one dialog has been
    // confirmed.
    const int remaining = watch.remainingMs - kFollowUpIntervalMs;
    if (served || remaining <= 0) {
        app.followUp.reset();
        timer.setEnabled(false);
    } else {
        app.followUp->remainingMs = remaining;
    }
}

void wireTimers(App& app) {
    Form1& form = app.form1;
    form.Timer1_Timer = [&app] { Timer1_Timer(app); };
    form.Timer2_Timer = [&app] { Timer2_Timer(app); };
    form.Timer3_Timer = [&app] { windowWaitTick(app, enquiryMailWait()); };
    form.Timer4_Timer = [&app] { windowWaitTick(app, spreadsheetWait()); };
    form.Timer5_Timer = [&app] { windowWaitTick(app, feedbackMailWait()); };
    form.Timer6_Timer = [&app] { Timer6_Timer(app); };
    form.PTester_Timer = [&app] { PTester_Timer(app); };
    // Timer3, Timer4 and Timer5 share windowWaitTick and differ only in the WindowWait they pass.
    form.FollowUpWatch_Timer = [&app] { followUpWatchTick(app); };
}

}  // namespace pv
