#pragma once

// Other programs' windows and keystrokes: X11 when the program runs there; elsewhere the list
// is empty (a wait for a mail window then ends in its failure frame) and keys go only to the
// program's own window with the focus.

#include <memory>

#include "platform/desktop.h"
#include "qt/send_keys.h"

namespace pv::qt {

class X11Desktop;

class DesktopWindows final : public OtherWindows {
  public:
    DesktopWindows();
    ~DesktopWindows() override;

    std::vector<OutsideWindow> topLevelWindows() override;
    bool ForceForegroundWindow(WindowHandle window) override;
    void sendKeys(const std::string& keys, bool wait) override;

  private:
    std::unique_ptr<X11Desktop> x11_;
};

// Plays the steps as key events to the program's own focused widget; false when none has it.
bool sendKeysToOwnFocus(const std::vector<KeyStep>& steps);

}  // namespace pv::qt
