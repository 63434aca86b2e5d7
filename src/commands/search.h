#pragma once

// The search panel: standard-number and text searches, the result list, the trade-name notice.

#include <string>

namespace pv {
class App;
}

namespace pv::commands {

void wireSearch(App& app);
// The catalogue tables were (re)filled: prepares them for searching, once.
void catalogueChanged(App& app);  // the search boxes' keys and focus, List1
void flashy2_FSCommand(App& app, const std::string& command, const std::string& args);
void flashy3_FSCommand(App& app, const std::string& command, const std::string& args);

}  // namespace pv::commands
