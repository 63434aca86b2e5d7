#pragma once

// Everything in a catalogue installation that would make the catalogue misbehave, found by
// reading it the way the program does: the settings files and the catalogue index through the
// program's own readers, every movie the main window loads and every product sheet the index
// names (in the form krf.ini chooses), the spreadsheet template and the help file, and the
// tables' limits coming close.

#include <string>
#include <vector>

#include "platform/file_error.h"

namespace pv::check {

struct Finding {
    std::string file;     // the path as it was opened
    std::string problem;  // "field 3 (line 3): expected ..., found ..."

    std::string text() const { return file + ": " + problem; }
    static Finding from(const FileError& error);

    friend bool operator==(const Finding&, const Finding&) = default;
};

struct CheckReport {
    std::vector<Finding> findings;
    int moviesChecked = 0;
    // What was left unchecked and why, when something stopped the check early; empty otherwise.
    std::string notChecked;
};

// Counts past which the check warns, before the program's tables (1000 records, 50 standard
// numbers and 50 search words a record) overflow.
inline constexpr int kRecordsWarning = 900;
inline constexpr int kPiecesWarning = 45;

// The fixed movies of the main window: those loaded at start-up, then the home page and the two
// print movies loaded later.
const std::vector<std::string>& fixedMovieNames();

CheckReport checkInstallation(const std::string& folder);

}  // namespace pv::check
