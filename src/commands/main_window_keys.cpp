/*
 * Handles the main window's key preview, its resize and the players' focus events; each free
 * function at the end builds a MainWindowKeys from the App and forwards to it. When flashy or
 * botflash takes the focus, the history panel closes and the keyboard moves to the main window.
 * MainFlash closes the panel too, but while its pending movie is a game, neither gaining nor
 * losing its focus takes the keyboard back.
 */
#include "commands/main_window_keys.h"

#include "commands/dispatch.h"
#include "mainwindow/app.h"
#include "mainwindow/movie_files.h"

namespace pv::commands {

MainWindowKeys::MainWindowKeys(Window& window, FocusScope& focus, Control& ListShadow, Control& pbxHistory,
                               const PageState& page, const std::string& helpFile, Shell& shell,
                               TechAss& techAss)
    : window_(window),
      focus_(focus),
      ListShadow_(ListShadow),
      pbxHistory_(pbxHistory),
      page_(page),
      helpFile_(helpFile),
      shell_(shell),
      techAss_(techAss) {}

void MainWindowKeys::Form_KeyDown(int& keyCode) {
    // Unlike F1, F2 leaves keyCode as it is.
    if (keyCode == kKeyF2) techAss_.open();
    // The desktop's help key: no control of the window sees it.
    if (keyCode == kKeyF1) {
        // With no help file set, nothing opens, but the key is still cleared.
        if (!helpFile_.empty()) shell_.open(helpFile_, "", 1);
        keyCode = 0;
    }
}

void MainWindowKeys::Form_Resize() {
    window_.bringToFront();
}

void MainWindowKeys::flashy_GotFocus() {
    focusMainWindow();
    hideHistoryPanel();
}

void MainWindowKeys::botflash_GotFocus() {
    focusMainWindow();
    hideHistoryPanel();
}

void MainWindowKeys::MainFlash_GotFocus() {
    hideHistoryPanel();
    focusMainWindowUnlessGame();
}

// Losing the focus leaves the history panel as it is.
void MainWindowKeys::MainFlash_LostFocus() {
    focusMainWindowUnlessGame();
}

void MainWindowKeys::hideHistoryPanel() {
    ListShadow_.setVisible(false);
    pbxHistory_.setVisible(false);
}

void MainWindowKeys::focusMainWindow() {
    focus_.moveToWindow(window_);
}

// A game keeps the keyboard: the main window does not take it back from the page.
void MainWindowKeys::focusMainWindowUnlessGame() {
    if (!isGamePath(page_.PendingMovie)) focusMainWindow();
}

MainWindowKeys mainWindowKeysOf(App& app) {
    Form1& f = app.form1;
    // The object keeps a reference to app.helpFile, so it must not outlive the App.
    return MainWindowKeys(f.window, app.focus, f.ListShadow, f.pbxHistory, app.state, app.helpFile,
                          app.ports.shell, app.techAss);
}

// The window's events reach it with the whole program.

void Form_KeyDown(App& app, int& keyCode) {
    mainWindowKeysOf(app).Form_KeyDown(keyCode);
}

void Form_Resize(App& app) {
    mainWindowKeysOf(app).Form_Resize();
}

void flashy_GotFocus(App& app) {
    mainWindowKeysOf(app).flashy_GotFocus();
}

void botflash_GotFocus(App& app) {
    mainWindowKeysOf(app).botflash_GotFocus();
}

void MainFlash_GotFocus(App& app) {
    mainWindowKeysOf(app).MainFlash_GotFocus();
}

void MainFlash_LostFocus(App& app) {
    mainWindowKeysOf(app).MainFlash_LostFocus();
}

}  // namespace pv::commands
