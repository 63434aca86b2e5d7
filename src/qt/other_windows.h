#pragma once

// Other programs' windows and keystrokes, by the session chosen at start: a Wayland compositor
// that lists its windows, else X11 when the program runs there, else nothing of other programs
// (GNOME, KDE and other Wayland compositors show a client only its own windows): the list is
// empty and says so, and keys go only to the program's own window with the focus.

#include <memory>
#include <optional>

#include "platform/desktop.h"
#include "qt/send_keys.h"

namespace pv::qt {

class SessionWindows;

class DesktopWindows final : public OtherWindows {
  public:
    DesktopWindows();
    ~DesktopWindows() override;

    std::vector<OutsideWindow> topLevelWindows() override;
    bool ForceForegroundWindow(WindowHandle window) override;
    void sendKeys(const std::string& keys, bool wait) override;
    bool seesOtherWindows() override { return session_ != nullptr; }
    bool keysReachOtherWindows() override;

    // Brings the program's own newest window with this title to the front where the desktop
    // lets a program do that only through its window list (Wayland).
    void bringOwnWindowToFront(const std::string& title);

    enum class Session { None, X11, Wayland };
    Session session() const { return kind_; }

  private:
    std::unique_ptr<SessionWindows> session_;
    Session kind_ = Session::None;
    std::optional<WindowHandle> broughtToFront_;
};

// Plays the steps as key events to the program's own focused widget; false when none has it.
bool sendKeysToOwnFocus(const std::vector<KeyStep>& steps);

}  // namespace pv::qt
