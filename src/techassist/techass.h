#pragma once

// Placeholder until the Technical Assistant window lands: the interface the main window uses.

#include "platform/control.h"
#include "platform/desktop.h"
#include "startup/app_state.h"

namespace pv {

class TechAss {
public:
    TechAss(FocusScope& focus, AppState& state, Dialogs& dialogs, Environment& environment)
        : window_(focus, "TechAss"), state_(state), dialogs_(dialogs), environment_(environment) {
        window_.setVisible(false);
    }
    void load() { loaded_ = true; }
    void open() {
        load();
        window_.setVisible(true);
    }
    void close() {
        window_.setVisible(false);
        loaded_ = false;
    }
    bool loaded() const { return loaded_; }
    Window& window() { return window_; }

private:
    Window window_;
    AppState& state_;
    Dialogs& dialogs_;
    Environment& environment_;
    bool loaded_ = false;
};

}  // namespace pv
