#include "commands/search.h"

#include "mainwindow/app.h"

namespace pv::commands {

void wireSearch(App&) {}
void flashy2_FSCommand(App&, const std::string&, const std::string&) {}
void flashy3_FSCommand(App&, const std::string&, const std::string&) {}

}  // namespace pv::commands
