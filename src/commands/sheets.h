#pragma once

// Product sheets and material panels: opening a record's sheet from the toolbar, a search result
// or the history, the home page, and the panels that the bottom bar and the page open over it.

#include <array>
#include <functional>
#include <string>

#include "commands/history.h"
#include "mainwindow/form1.h"
#include "platform/control.h"
#include "platform/desktop.h"
#include "platform/movie_player.h"
#include "platform/timer.h"
#include "startup/app_state.h"

namespace pv {
class App;
}

namespace pv::commands {

struct SheetControls {
    MoviePlayer& MainFlash;
    MoviePlayer& flashy;
    MoviePlayer& botflash;
    const std::array<Control*, kMaterialPanels + 1>& MatBox;
    const std::array<std::unique_ptr<MoviePlayer>, kMaterialPanels + 1>& PBox;
    Control& FeedBox;
    Control& EnquiryBox;
    Control& EnqShadow;
    Control& Picture1;  // the search panel; while it is open the search box keeps the keyboard
    Control& TextInputBox;
    Control& List1;
    Timer& Timer1;   // loads the pending sheet
    Timer& Timer2;   // moves the page player to the pending frame and place
    Timer& PTester;  // prints the page once its material is known
};

class Sheets {
  public:
    // refreshAddPart: the add-part form is filled again for the page now on show.
    Sheets(const SheetControls& controls, const Installation& installation, const Catalogue& catalogue,
           SearchState& search, HistoryState& history, PageState& page, const ScreenScaling& scaling,
           Shell& shell, std::function<void()> refreshAddPart);

    void osmLoad(const std::string& args);
    void openSearchResult();  // EstablishFile and the sheet of the chosen result
    void loadhistory(int record, int frame);
    void ShowHomePage();
    void osmNewmat(const std::string& args);  // the bottom bar's reaction
    void osmRepos(const std::string& args);
    void osmFrameFromFrameMovie(const std::string& args);
    void osmFrameFromPanel(const std::string& args);
    void osmToggleMat(const std::string& args);
    void osmShowMat(const std::string& args);
    void osmToggleFalse();
    void osmHideMat();
    void osmSize(int panel, const std::string& args);
    void osmWizard(const std::string& args);
    // The page's "material" word: the sheet on show has its material; unless the page was
    // reached through the history, it becomes the history's newest entry.
    void material(const std::string& args, History& history);

    // The first steps of opening a record's sheet, from the toolbar or the history: the page on
    // show is forgotten, the material panels close, the page player empties, and the record's
    // sheet, bottom-bar frame and description wait for the timer that loads them. `record` must
    // be a record of the catalogue.
    void prepareSheet(int record);

  private:
    void queueSheet(int record);
    void closeEnquiryPanels();
    void showPanel(int panel);
    Control& matBox(int panel);

    SheetControls controls_;
    const Installation& installation_;
    const Catalogue& catalogue_;
    SearchState& search_;
    HistoryState& history_;
    PageState& page_;
    const ScreenScaling& scaling_;
    Shell& shell_;
    std::function<void()> refreshAddPart_;
};

// The main window's sheets and panels.
Sheets sheetsOf(App& app);

}  // namespace pv::commands
