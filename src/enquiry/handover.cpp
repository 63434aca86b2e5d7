/*
 * Carries a text out to another program. showPreparing runs the confirmation movie and pauses for
 * a second. handOver then stores the text in the work box, puts it on the clipboard, asks the
 * shell to open the target and starts the caller's timer. It leaves ShellTarget set and WaitTicks
 * at zero in the shared state.
 */
#include "enquiry/handover.h"

#include "mainwindow/app.h"

namespace pv::enquiry {

HandOver::HandOver(HandOverState& state, bool& accepted, Control& workBox, MoviePlayer& panel,
                   Clipboard& clipboard, Shell& shell, EventLoop& loop)
    : state_(state),
      accepted_(accepted),
      workBox_(workBox),
      panel_(panel),
      clipboard_(clipboard),
      shell_(shell),
      loop_(loop) {}

void HandOver::showPreparing(long frame) {
    panel_.GotoFrame(frame);
    panel_.Play();
    // doEvents lets the movie draw before the blocking one-second sleep.
    loop_.doEvents();
    loop_.sleep(1000);
}

void HandOver::handOver(const std::string& text, const std::string& target, Timer& wait,
                        const std::vector<std::vector<std::string>>* cells) {
    workBox_.setText(text);
    state_.ShellTarget = target;
    // Clearing first means a text-only hand-over carries no table left over from an earlier
    // spreadsheet.
    clipboard_.clear();
    if (cells) {
        clipboard_.setTextAndTable(text, *cells);
    } else {
        clipboard_.setText(text);
    }
    accepted_ = shell_.open(state_.ShellTarget, "", 0);
    // The tick count restarts at 0 before the timer is enabled, so each wait counts from this
    // hand-over.
    state_.WaitTicks = 0;
    wait.setEnabled(true);
}

HandOver handOverOf(App& app) {
    return HandOver(app.state, app.handOverAccepted, app.form1.Text3, *app.form1.PreExcelFlash,
                    app.ports.clipboard, app.ports.shell, app.ports.loop);
}

}  // namespace pv::enquiry
