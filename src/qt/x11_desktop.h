#pragma once

// Other programs' windows and keystrokes on an X11 display: the top-level windows with their
// titles, bringing one to the front, and sending keys to whichever window has the focus.

#include <memory>
#include <vector>

#include "platform/desktop.h"
#include "qt/send_keys.h"

namespace pv::qt {

class X11Desktop {
  public:
    X11Desktop();  // the display named by $DISPLAY
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    bool available() const { return impl_ != nullptr; }

    // Top-level windows in z-order, the front one first.
    std::vector<OutsideWindow> topLevelWindows();
    // Raises the window and gives it the input focus; true when that was done.
    bool activate(WindowHandle window);
    // Whether the window (or one inside it) has the input focus now.
    bool hasFocus(WindowHandle window);
    // Plays the steps into the window that has the focus; wait: until the server has them.
    bool sendKeys(const std::vector<KeyStep>& steps, bool wait);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pv::qt
