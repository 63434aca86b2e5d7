#pragma once

// Steps shared by the ways a product sheet is opened, replayed or reloaded.

#include <optional>
#include <string>

#include "startup/app_state.h"

namespace pv {
class App;
}

namespace pv::commands {

bool isCatalogueRecord(const AppState& state, int record);

// The record named by a movie's argument; nothing unless it is a record of the catalogue.
std::optional<int> recordArgument(const AppState& state, const std::string& args);

// A frame number held in a field of a catalogue record; a field without a number gives frame 1,
// where every toolbar and bottom-bar movie starts.
int catalogueFrame(const AppState& state, int record, int field);

// The page player shows nothing until a timer loads the next movie.
void emptyMainPlayer(App& app);

}  // namespace pv::commands
