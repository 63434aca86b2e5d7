#pragma once

// A picture of a window once the program has settled after start-up.

#include <functional>
#include <string>

class QWidget;

namespace pv::qt {

// Waits for the window to be shown and its movies to settle, saves window.grab() to file, then
// calls done with whether it was saved.
void saveScreenshotWhenSettled(QWidget& window, const std::string& file, std::function<void(bool saved)> done,
                               int settleMs = 2000);

}  // namespace pv::qt
