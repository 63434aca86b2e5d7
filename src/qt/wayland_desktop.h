#pragma once

// Other programs' windows on a Wayland compositor that lists them to its clients (the wlroots
// foreign-toplevel protocol: sway, labwc, Wayfire, Hyprland): titles, activation, and keys
// typed through a virtual keyboard where the compositor offers one. Compositors that offer no
// list (GNOME, KDE, weston) give no WaylandDesktop at all.

#include <memory>

#include "qt/session_windows.h"

namespace pv::qt {

struct WaylandConnection;

class WaylandDesktop final : public SessionWindows {
  public:
    // A connection of its own to the compositor named by $WAYLAND_DISPLAY; nullptr when none
    // answers or it does not list its windows.
    static std::unique_ptr<WaylandDesktop> connect();
    ~WaylandDesktop() override;
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    // In the order the compositor made them known, the newest first.
    std::vector<OutsideWindow> topLevelWindows() override;
    bool activate(WindowHandle window) override;
    bool hasFocus(WindowHandle window) override;
    bool typesIntoOtherWindows() const override;
    bool sendKeys(const std::vector<KeyStep>& steps, bool wait) override;

  private:
    explicit WaylandDesktop(std::unique_ptr<WaylandConnection> connection);
    std::unique_ptr<WaylandConnection> impl_;
};

// Whether a Wayland compositor is named for this session (the program may still run on X11
// through it).
bool waylandSession();

}  // namespace pv::qt
