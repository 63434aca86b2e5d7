#pragma once

// The main window's keys, size and focus: what the window and its players do when the keyboard
// moves between them.

#include <string>

#include "platform/control.h"
#include "platform/desktop.h"
#include "startup/app_state.h"
#include "techassist/techass.h"

namespace pv {
class App;
}

namespace pv::commands {

class MainWindowKeys {
  public:
    // page: its pending movie tells a game, which keeps the keyboard. helpFile: opened by F1.
    MainWindowKeys(Window& window, FocusScope& focus, Control& ListShadow, Control& pbxHistory,
                   const PageState& page, const std::string& helpFile, Shell& shell, TechAss& techAss);

    void Form_KeyDown(int& keyCode);
    void Form_Resize();
    void flashy_GotFocus();
    void botflash_GotFocus();
    void MainFlash_GotFocus();
    void MainFlash_LostFocus();
    void hideHistoryPanel();

  private:
    void focusMainWindow();
    void focusMainWindowUnlessGame();

    Window& window_;
    FocusScope& focus_;
    Control& ListShadow_;
    Control& pbxHistory_;
    const PageState& page_;
    const std::string& helpFile_;
    Shell& shell_;
    TechAss& techAss_;
};

MainWindowKeys mainWindowKeysOf(App& app);

}  // namespace pv::commands
