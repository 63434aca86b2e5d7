#pragma once

// The movie command dispatch: one handler per player, exact case-sensitive words, unknown words
// ignored.

#include <string>

namespace pv {
class App;
}

namespace pv::commands {

void wireDispatch(App& app);

void flashy_FSCommand(App& app, const std::string& command, const std::string& args);
void MainFlash_FSCommand(App& app, const std::string& command, const std::string& args);
void botflash_FSCommand(App& app, const std::string& command, const std::string& args);
void PBox_FSCommand(App& app, int index, const std::string& command, const std::string& args);

// Returns the page player to the home page.
void ShowHomePage(App& app);

}  // namespace pv::commands
