#pragma once

// The search panel: standard-number and text searches, the result list, the trade-name notice.

#include <memory>
#include <string>

#include "startup/app_state.h"

namespace pv {
class App;
}

namespace pv::commands {

class SearchIndex;

void wireSearch(App& app);  // the search boxes' keys and focus, List1
// The catalogue tables were (re)filled: prepares them for searching, once.
void catalogueChanged(std::shared_ptr<SearchIndex>& searchIndex, const Catalogue& catalogue);
void flashy2_FSCommand(App& app, const std::string& command, const std::string& args);
void flashy3_FSCommand(App& app, const std::string& command, const std::string& args);

}  // namespace pv::commands
