/*
 * Builds movie paths from the installation folder, the folder kind and the krf switch, and checks
 * names before they become paths. A sheet path is made only after two checks: the record number
 * must be in range, and the name read from the catalogue must be bare. So a catalogue field
 * reaches moviePath only when it names no folder and holds no control byte.
 */
#include "mainwindow/movie_files.h"

#include <algorithm>

#include "platform/text.h"

namespace pv {

std::string moviePath(const std::string& appDir, bool useKrfMovies, MovieFolder folder,
                      std::string_view name) {
    std::string path = appDir;
    path += folder == MovieFolder::Resources ? "/resources/" : "/sheets/";
    if (useKrfMovies) path += "krfs/";
    path += name;
    path += useKrfMovies ? ".krf" : ".swf";
    return path;
}

std::string moviePath(const Installation& installation, MovieFolder folder, std::string_view name) {
    return moviePath(installation.AppDir, installation.UseKrfMovies, folder, name);
}

bool isBareMovieName(std::string_view name) {
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

std::optional<std::string> sheetPathOfRecord(const Installation& installation, const Catalogue& catalogue,
                                             int record) {
    // Example: with CatCount 40, record 0 or 41 gives nothing, and record 5 reads
    // CatRecords[5][1], provided 5 is within kMaxCatRecords.
    if (record < 1 || record > catalogue.CatCount || record > kMaxCatRecords) return std::nullopt;
    const std::string& name = catalogue.CatRecords[record][1];
    if (!isBareMovieName(name)) return std::nullopt;
    return moviePath(installation, MovieFolder::Sheets, name);
}

bool isGamePath(std::string_view path) {
    // Upper-casing first makes the suffix test ignore case, so "x_game.swf" matches too.
    const std::string upperPath = text::upper(path);
    return text::endsWith(upperPath, "_GAME.SWF") || text::endsWith(upperPath, "_GAME.KRF");
}

std::string catalogueIndexName(bool useKrfMovies) {
    return useKrfMovies ? "codec.exe" : "codec.txt";
}

}  // namespace pv
