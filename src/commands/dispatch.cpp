#include "commands/dispatch.h"

#include "mainwindow/app.h"

namespace pv::commands {

void wireDispatch(App&) {}
void flashy_FSCommand(App&, const std::string&, const std::string&) {}
void MainFlash_FSCommand(App&, const std::string&, const std::string&) {}
void botflash_FSCommand(App&, const std::string&, const std::string&) {}
void PBox_FSCommand(App&, int, const std::string&, const std::string&) {}
void ShowHomePage(App&) {}

}  // namespace pv::commands
