#pragma once

// Where a program looks for an installation when none is named: its own folder when that holds
// one, else the demo installed with it, else the source tree's demo (a program run from its build
// tree). The two demo folders are set by each program's build, so this lives in a header.

#include <string>
#include <vector>

#include "check/command_line.h"

namespace pv::cli {

inline std::string defaultInstallation(const std::string& programDir) {
    std::vector<std::string> candidates;
#ifdef PV_INSTALLED_DEMO_DIR
    candidates.emplace_back(PV_INSTALLED_DEMO_DIR);
#endif
#ifdef PV_SOURCE_DEMO_DIR
    candidates.emplace_back(PV_SOURCE_DEMO_DIR);
#endif
    return defaultInstallDir(programDir, candidates);
}

}  // namespace pv::cli
