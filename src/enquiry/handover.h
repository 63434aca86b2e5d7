#pragma once

// The road shared by the e-mails and the spreadsheet: the confirmation movie shows that the text
// is being prepared, the text goes on the clipboard, the shell opens the target, and a timer
// waits for the other program's window to paste into.

#include <string>
#include <vector>

namespace pv {
class App;
class Timer;
}  // namespace pv

namespace pv::enquiry {

// The confirmation movie goes to its "being prepared" frame and gets a second to be seen before
// the shell call.
void showPreparing(App& app, long frame);
// cells, when given, go on the clipboard beside the text as a table.
void handOver(App& app, const std::string& text, const std::string& target, Timer& wait,
              const std::vector<std::vector<std::string>>* cells = nullptr);

}  // namespace pv::enquiry
