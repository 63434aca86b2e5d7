#pragma once

// The program's start: the installation folder becomes AppDir and the current folder, the
// settings files are read, the main window loads (refusing a second copy), the display factor is
// measured, the help file named, and the main window shown.

#include <optional>
#include <string>

#include "platform/file_error.h"

namespace pv {

class App;

enum class StartStatus {
    Shown,   // the main window is on show; the program runs
    Ended,   // the program ended itself during start-up (another copy runs)
    Failed,  // a required file is missing or broken: error says which
};

struct StartResult {
    StartStatus status = StartStatus::Shown;
    std::optional<FileError> error;

    // The process's exit status when start-up is as far as the program gets.
    int exitCode() const { return status == StartStatus::Failed ? 1 : 0; }
};

// folder: the installation folder (the program's own folder when none is given). A relative
// folder is taken from the current folder before that changes.
StartResult Main(App& app, const std::string& folder);

}  // namespace pv
