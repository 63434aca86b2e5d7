// Stubs, replaced file by file as the navigation lands.
#include "commands/navigation.h"

#include "mainwindow/app.h"

namespace pv::commands {

// Every body here is empty: the arguments are ignored and the call returns without changing any
// state, panel or player.
void wireHistory(App&) {}
void material(App&, const std::string&) {}
void AddHistory(App&, const std::string&, const std::string&, const std::string&) {}
void loadhistory(App&, int, int) {}
void osmBack(App&) {}
void osmForward(App&) {}
// Here osmHistory, osmWeb, osmHelp and osmMin take only the App, so they are overloads separate
// from the navigation.h declarations that take controls, dialogs or windows, and calls with those
// arguments do not reach these bodies.
void osmHistory(App&) {}
void swfHistory_FSCommand(App&, const std::string&, const std::string&) {}
void osmLoad(App&, const std::string&) {}
void openSearchResult(App&) {}
void osmNewmat(App&, const std::string&) {}
void osmRepos(App&, const std::string&) {}
void osmFrameFromFrameMovie(App&, const std::string&) {}
void osmFrameFromPanel(App&, const std::string&) {}
void osmToggleMat(App&, const std::string&) {}
void osmShowMat(App&, const std::string&) {}
void osmToggleFalse(App&) {}
void osmHideMat(App&) {}
void osmSize(App&, int, const std::string&) {}
void osmWizard(App&, const std::string&) {}
void osmWeb(App&) {}
void osmUpdate(App&) {}
void osmUpdateNow(App&) {}
void osmHelp(App&) {}
void osmMin(App&) {}
void osmQuit(App&) {}

}  // namespace pv::commands
