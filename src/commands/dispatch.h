#pragma once

// The movie command dispatch: one handler per player, exact case-sensitive words, unknown words
// ignored. Words whose reactions belong to the history, sheets, search, enquiry or Technical
// Assistant are handed to those subsystems; the panel toggles and page printing live here.

#include <string>

namespace pv {
class App;
}

namespace pv::commands {

// Connects every player's commands and focus events and the main window's keys and close to the
// handlers.
void wireDispatch(App& app);

void flashy_FSCommand(App& app, const std::string& command, const std::string& args);
void MainFlash_FSCommand(App& app, const std::string& command, const std::string& args);
void botflash_FSCommand(App& app, const std::string& command, const std::string& args);
void PBox_FSCommand(App& app, int index, const std::string& command, const std::string& args);

// Returns the page player to the home page.
void ShowHomePage(App& app);

// The main window's key preview: F2 opens the Technical Assistant, F1 the help file.
void Form_KeyDown(App& app, int& keyCode);
inline constexpr int kKeyF1 = 112;
inline constexpr int kKeyF2 = 113;
// Restored, minimised or resized: the main window comes to the top; nothing is laid out again.
void Form_Resize(App& app);

// Focus events of the players.
void flashy_GotFocus(App& app);
void botflash_GotFocus(App& app);
void MainFlash_GotFocus(App& app);
void MainFlash_LostFocus(App& app);

}  // namespace pv::commands
