// partvane-headless: the catalogue without a screen, as the scripted driver; also the installation
// check.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "check/check_command.h"
#include "check/command_line.h"
#include "check/default_installation.h"
#include "headless/driver.h"

namespace {

// Where the driver looks when no folder is given; the driver names what is missing there.
std::string defaultFolder(const std::string& programDir) {
    const std::string found = pv::cli::defaultInstallation(programDir);
    return found.empty() ? programDir : found;
}

}  // namespace

int main(int argc, char** argv) {
    using pv::cli::CommandLine;
    using pv::cli::Program;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string name = pv::cli::programName(argc > 0 ? argv[0] : nullptr, "partvane-headless");
    const CommandLine line = pv::cli::parseCommandLine(args, Program::Headless);
    switch (line.mode) {
        case CommandLine::Mode::Help:
            std::cout << pv::cli::helpText(name, Program::Headless);
            return pv::cli::kExitOk;
        case CommandLine::Mode::Version:
            std::cout << pv::cli::versionText(name);
            return pv::cli::kExitOk;
        case CommandLine::Mode::Usage:
            std::cerr << pv::cli::usageError(name, Program::Headless, line.error);
            return pv::cli::kExitUsage;
        case CommandLine::Mode::Check:
            return pv::check::runCheckCommand(name, line.installDir, std::cout, std::cerr);
        case CommandLine::Mode::Open:
        case CommandLine::Mode::Driver:
        case CommandLine::Mode::TraceMovie:  // a desktop mode: never parsed for this program
            break;
    }
    const std::string programDir = defaultFolder(pv::cli::programFolder(argc > 0 ? argv[0] : nullptr));
    // A mistake in the driver's options gets the same short answer as any other.
    const auto driverLine = pv::headless::parseDriverArgs(line.driverArgs, programDir, pv::CalendarDate{});
    if (driverLine.action == pv::headless::DriverCommandLine::Action::Usage) {
        std::cerr << pv::cli::usageError(name, Program::Headless, driverLine.error);
        return pv::cli::kExitUsage;
    }
    return pv::headless::runDriver(line.driverArgs, programDir, std::cin, std::cout, std::cerr);
}
