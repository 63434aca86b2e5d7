#pragma once

// The desktop program's command line.

#include <optional>
#include <string>
#include <vector>

namespace pv::qt {

struct CommandLine {
    enum class Mode { Desktop, Headless, Help, Version, Usage };
    Mode mode = Mode::Desktop;
    std::string installDir;                 // empty: the default installation
    std::optional<std::string> screenshot;  // save the main window there once started, then end
    std::vector<std::string> headlessArgs;  // everything after --headless, for the driver
    std::string error;                      // Usage: what was wrong
};

CommandLine parseCommandLine(const std::vector<std::string>& args);  // args without the program name

std::string usageText(const std::string& program);

// The installation used when none is given: the program's own folder when it holds krf.ini,
// else the first of the candidates that holds one. Empty when there is none.
std::string defaultInstallDir(const std::string& programDir, const std::vector<std::string>& candidates);

}  // namespace pv::qt
