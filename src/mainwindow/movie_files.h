#pragma once

// Where a movie lives: movie names become paths under the installation folder, in the .swf form
// or, with the krf switch, the .krf form in a krfs sub-folder.

#include <optional>
#include <string>
#include <string_view>

#include "startup/app_state.h"

namespace pv {

enum class MovieFolder { Resources, Sheets };

// appDir + "/resources/" + name + ".swf", or appDir + "/resources/krfs/" + name + ".krf"; the
// same under "/sheets/".
std::string moviePath(const std::string& appDir, bool useKrfMovies, MovieFolder folder,
                      std::string_view name);
std::string moviePath(const Installation& installation, MovieFolder folder, std::string_view name);

// A fixed movie of the main window ("welcome", "pbox7").
inline std::string resourceMoviePath(const Installation& installation, std::string_view name) {
    return moviePath(installation, MovieFolder::Resources, name);
}

// A sheet is named without a folder: a name with one could climb out of the sheets folder, and one
// that the file system cuts short at a control character would load another file.
bool isBareMovieName(std::string_view name);

// The page movie of catalogue record `record` (field 1 names it); nothing for a record outside
// 1..CatCount or one whose name is not bare, so that one bad record never opens anything.
std::optional<std::string> sheetPathOfRecord(const Installation& installation, const Catalogue& catalogue,
                                             int record);

// A page whose path ends, upper-cased, in "_GAME.SWF" or "_GAME.KRF" keeps the keyboard.
bool isGamePath(std::string_view path);

// "codec.txt", or "codec.exe" in the .krf form.
std::string catalogueIndexName(bool useKrfMovies);

}  // namespace pv
