#pragma once

// Other programs' windows and keystrokes on an X11 display: the top-level windows with their
// titles, bringing one to the front, and sending keys to whichever window has the focus.

#include <memory>
#include <vector>

#include "qt/session_windows.h"

namespace pv::qt {

class X11Desktop final : public SessionWindows {
  public:
    X11Desktop();  // the display named by $DISPLAY
    ~X11Desktop() override;
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    bool available() const { return impl_ != nullptr; }

    // In z-order, the front one first.
    std::vector<OutsideWindow> topLevelWindows() override;
    bool activate(WindowHandle window) override;
    bool hasFocus(WindowHandle window) override;
    bool typesIntoOtherWindows() const override { return true; }
    bool sendKeys(const std::vector<KeyStep>& steps, bool wait) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pv::qt
