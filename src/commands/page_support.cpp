/*
 * Shared checks for whether a record number can open a sheet, readers of frame numbers from
 * catalogue fields, and the blanking of the page player.
 */
#include "commands/page_support.h"

#include "commands/arguments.h"
#include "mainwindow/movie_files.h"

namespace pv::commands {

bool isCatalogueRecord(const Catalogue& catalogue, int record) {
    // kMaxCatRecords bounds the record as well as CatCount, so it stays within kMaxCatRecords
    // however large CatCount is, and record 0 and negatives fail.
    return record >= 1 && record <= catalogue.CatCount && record <= kMaxCatRecords &&
           isBareMovieName(catalogue.CatRecords[record][1]);
}

std::optional<int> recordArgument(const Catalogue& catalogue, const std::string& args) {
    const std::optional<int> record = parseWholeNumber(args);
    if (!record || !isCatalogueRecord(catalogue, *record)) return std::nullopt;
    return record;
}

int catalogueFrame(const Catalogue& state, int record, int field) {
    return parseWholeNumber(state.CatRecords[record][field]).value_or(1);
}

void emptyMainPlayer(MoviePlayer& MainFlash, const Installation& installation) {
    MainFlash.setMovie(installation.AppDir);
    MainFlash.setTop(0);
}

}  // namespace pv::commands
