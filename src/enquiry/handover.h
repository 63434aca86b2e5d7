#pragma once

// The road shared by the e-mails and the spreadsheet: the confirmation movie shows that the text
// is being prepared, the text goes on the clipboard, the shell opens the target, and a timer
// waits for the other program's window to paste into.

#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/desktop.h"
#include "platform/movie_player.h"
#include "platform/timer.h"
#include "startup/app_state.h"

namespace pv {
class App;
}

namespace pv::enquiry {

class HandOver {
  public:
    // accepted: where to note whether the desktop took on the target. workBox: the hidden box
    // that keeps what was handed over. panel: the confirmation movie.
    HandOver(HandOverState& state, bool& accepted, Control& workBox, MoviePlayer& panel, Clipboard& clipboard,
             Shell& shell, EventLoop& loop);

    // The confirmation movie goes to its "being prepared" frame and gets a second to be seen
    // before the shell call.
    void showPreparing(long frame);
    // cells, when given, go on the clipboard beside the text as a table.
    void handOver(const std::string& text, const std::string& target, Timer& wait,
                  const std::vector<std::vector<std::string>>* cells = nullptr);

  private:
    HandOverState& state_;
    bool& accepted_;
    Control& workBox_;
    MoviePlayer& panel_;
    Clipboard& clipboard_;
    Shell& shell_;
    EventLoop& loop_;
};

// The hand-over through the main window's work box, confirmation movie and the desktop's ports.
HandOver handOverOf(App& app);

}  // namespace pv::enquiry
