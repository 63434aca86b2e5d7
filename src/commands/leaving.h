#pragma once

// Leaving the catalogue: the update offer, the update page, and quitting.

#include <array>
#include <functional>

#include "mainwindow/form1.h"
#include "platform/control.h"
#include "platform/desktop.h"
#include "platform/movie_player.h"
#include "startup/app_state.h"

namespace pv {
class App;
}

namespace pv::commands {

struct LeavingControls {
    MoviePlayer& PreExcelFlash;  // the confirmation movie, which also offers the update
    Control& PreExcelBox;
    Control& EnqShadow;
    Control& FeedBox;
    Control& Picture1;
    Control& EnquiryBox;
    Control& AddPartBox;
    Control& AddPartShadow;
    const std::array<Control*, kMaterialPanels + 1>& MatBox;
};

class Leaving {
  public:
    // endProgram: ends the program once (the event loop stops).
    Leaving(const LeavingControls& controls, const Installation& installation, Shell& shell, MouseHook& mouse,
            std::function<void()> endProgram);

    void osmUpdate();
    void osmUpdateNow();
    void osmQuit();

  private:
    LeavingControls controls_;
    const Installation& installation_;
    Shell& shell_;
    MouseHook& mouse_;
    std::function<void()> endProgram_;
};

// The main window's way out.
Leaving leavingOf(App& app);

}  // namespace pv::commands
