#pragma once

// Page history, product sheets and material panels, and the words that leave the catalogue.

#include <array>
#include <string>

#include "commands/history.h"
#include "mainwindow/form1.h"
#include "platform/control.h"
#include "platform/desktop.h"
#include "startup/app_state.h"

namespace pv {
class App;
}

namespace pv::commands {

// -- page history
// The history over the application's state, its list and the frame movie; its pages open as
// loadhistory opens them.
History historyOf(App& app);
void wireHistory(App& app);                        // List2
void material(App& app, const std::string& args);  // the page's "material" word
void AddHistory(App& app, const std::string& record, const std::string& frame,
                const std::string& materialText);
void loadhistory(App& app, int record, int frame);
void osmBack(App& app);
void osmForward(App& app);
// The history panel opens over the page.
void osmHistory(PageState& page, Control& ListShadow, Control& pbxHistory);
void swfHistory_FSCommand(App& app, const std::string& command, const std::string& args);

// -- product sheets and material panels
void osmLoad(App& app, const std::string& args);
void openSearchResult(App& app);                    // EstablishFile and the sheet of the chosen result
void osmNewmat(App& app, const std::string& args);  // the bottom bar's reaction
void osmRepos(App& app, const std::string& args);
void osmFrameFromFrameMovie(App& app, const std::string& args);
void osmFrameFromPanel(App& app, const std::string& args);
void osmToggleMat(App& app, const std::string& args);
void osmShowMat(App& app, const std::string& args);
void osmToggleFalse(App& app);
void osmHideMat(App& app);
void osmSize(App& app, int panel, const std::string& args);
void osmWizard(App& app, const std::string& args);
// Hides the material panels 1 to last.
void hideMaterialPanels(const std::array<Control*, kMaterialPanels + 1>& MatBox, int last);

// -- leaving the catalogue
void osmWeb(Dialogs& dialogs, Shell& shell, const Installation& installation);
void osmUpdate(App& app);
void osmUpdateNow(App& app);
void osmHelp(OtherWindows& windows);
void osmMin(Window& mainWindow);
void osmQuit(App& app);

}  // namespace pv::commands
