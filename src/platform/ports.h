#pragma once

// Everything the core asks of the outside world, handed to it in one place.

#include <memory>
#include <string>

#include "platform/control.h"
#include "platform/desktop.h"
#include "platform/movie_player.h"
#include "platform/timer.h"

namespace pv {

class PlayerFactory {
public:
    virtual ~PlayerFactory() = default;
    // A player named after its control, shown inside the given panel.
    virtual std::unique_ptr<MoviePlayer> createPlayer(const std::string& name, Control& panel) = 0;
};

struct Ports {
    PlayerFactory& players;
    TimerFactory& timers;
    ControlObserver& controls;
    Dialogs& dialogs;
    Clipboard& clipboard;
    Shell& shell;
    OtherWindows& windows;
    MouseHook& mouse;
    Environment& environment;
    EventLoop& loop;
};

}  // namespace pv
