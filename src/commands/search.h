#pragma once

// The search panel: standard-number and text searches, the result list, the trade-name notice.

#include <functional>
#include <memory>
#include <string>

#include "platform/control.h"
#include "platform/desktop.h"
#include "platform/movie_player.h"
#include "startup/app_state.h"

namespace pv {
class App;
}

namespace pv::commands {

class SearchIndex;

struct SearchControls {
    Control& StandardInputBox;
    Control& TextInputBox;
    Control& List1;
    Control& NoFind;
    Control& NoFindCaption;
    Control& Picture1;     // the search panel
    Control& tradebox;     // holds the trade-name notice, flashy3
    const Window& window;  // its caption titles the search's own message
};

class Search {
  public:
    // searchIndex: made at the first search and kept. showHomePage: the frame movie, the bottom
    // bar and the page return to the home page. showTradeNotice: the notice takes the keyboard.
    Search(const SearchControls& controls, SearchState& state, const Catalogue& catalogue,
           const ScreenScaling& scaling, std::shared_ptr<SearchIndex>& searchIndex, Dialogs& dialogs,
           std::function<void()> showHomePage, std::function<void()> showTradeNotice);

    void standardSearch();
    void textSearch();
    void closePanel();

  private:
    void hideNoFind();
    void showNoFind(Control& searchedBox, bool selectText);
    bool answeredFruit(const std::string& searchText);
    SearchIndex& index();
    void clearResults();
    void addResult(int line, int record, const std::string& text);

    SearchControls controls_;
    SearchState& state_;
    const Catalogue& catalogue_;
    const ScreenScaling& scaling_;
    std::shared_ptr<SearchIndex>& searchIndex_;
    Dialogs& dialogs_;
    std::function<void()> showHomePage_;
    std::function<void()> showTradeNotice_;
};

// The main window's search panel.
Search searchOf(App& app);

void wireSearch(App& app);  // the search boxes' keys and focus, List1
// The catalogue tables were (re)filled: prepares them for searching, once.
void catalogueChanged(std::shared_ptr<SearchIndex>& searchIndex, const Catalogue& catalogue);
void flashy2_FSCommand(App& app, const std::string& command, const std::string& args);
void flashy3_FSCommand(App& app, const std::string& command, const std::string& args);

}  // namespace pv::commands
