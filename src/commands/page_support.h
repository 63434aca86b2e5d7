#pragma once

// Steps shared by the ways a product sheet is opened, replayed or reloaded.

#include <optional>
#include <string>

#include "platform/movie_player.h"
#include "startup/app_state.h"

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

}  // namespace pv::commands
