#pragma once

// Steps shared by the ways a product sheet is opened, replayed or reloaded.

#include <optional>
#include <string>

#include "platform/movie_player.h"
#include "startup/app_state.h"

namespace pv {
class App;
}

namespace pv::commands {

// A record of the catalogue whose sheet can open: one refused for its sheet name is not.
bool isCatalogueRecord(const Catalogue& catalogue, int record);

// The record named by a movie's argument; nothing unless it is a record of the catalogue.
std::optional<int> recordArgument(const Catalogue& catalogue, const std::string& args);

// A frame number held in a field of a catalogue record; a field without a number gives frame 1,
// where every toolbar and bottom-bar movie starts.
int catalogueFrame(const Catalogue& catalogue, int record, int field);

// The page player shows nothing until a timer loads the next movie.
void emptyMainPlayer(MoviePlayer& MainFlash, const Installation& installation);

// The first steps of opening a record's sheet, from the toolbar or the history: the page on show
// is forgotten, the material panels close, the page player empties, and the record's sheet,
// bottom-bar frame and description wait for the timer that loads them. `record` must be a record
// of the catalogue.
void prepareSheet(App& app, int record);

}  // namespace pv::commands
