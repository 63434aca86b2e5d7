#pragma once

// What a kind of desktop session lets the program do with other programs' windows: list them
// with their titles, bring one to the front, and type into the window that has the focus.

#include <vector>

#include "platform/desktop.h"
#include "qt/send_keys.h"

namespace pv::qt {

class SessionWindows {
  public:
    virtual ~SessionWindows() = default;

    // Top-level windows, the program's own included; the front one first where that is known.
    virtual std::vector<OutsideWindow> topLevelWindows() = 0;
    // Raises the window and gives it the input focus; true when that was asked of the desktop.
    virtual bool activate(WindowHandle window) = 0;
    // Whether the window (or one inside it) has the input focus now.
    virtual bool hasFocus(WindowHandle window) = 0;
    // Whether sendKeys can type into another program's window.
    virtual bool typesIntoOtherWindows() const = 0;
    // Plays the steps into the window that has the focus; wait: until the desktop has them.
    virtual bool sendKeys(const std::vector<KeyStep>& steps, bool wait) = 0;
};

}  // namespace pv::qt
