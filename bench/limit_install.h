#pragma once

// The installation at the catalogue's limits that the build writes (bench/make_index.py), and a
// whole headless program started on it.

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "support/test_app.h"

namespace pv::bench {

// PV_LIMIT_INSTALL in the environment names another installation to measure.
inline std::string limitInstall() {
    if (const char* dir = std::getenv("PV_LIMIT_INSTALL"); dir && *dir) return dir;
    return PV_LIMIT_INSTALL;
}

// A program that has started on the limit installation; a start that fails ends the run, since
// every figure after it would be meaningless.
inline std::unique_ptr<testing::TestApp> startedProgram() {
    auto program = std::make_unique<testing::TestApp>();
    const StartResult started = program->start(limitInstall());
    if (started.status != StartStatus::Shown) {
        std::cerr << "partvane-bench: the program did not start on " << limitInstall() << ": "
                  << (started.error ? started.error->message() : std::string("it ended itself")) << "\n";
        std::exit(1);
    }
    program->log().clear();
    return program;
}

}  // namespace pv::bench
