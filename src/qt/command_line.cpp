/*
 * Reads the desktop program's arguments into one CommandLine, gives the usage text, and picks the
 * installation folder when none is given. Parsing walks the arguments left to right: --headless,
 * --help and --version end it at once, and any error returns the line switched to Usage with its
 * message.
 */
#include "qt/command_line.h"

#include <filesystem>

namespace pv::qt {

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // Every error returns through here, so the line keeps whatever was parsed before it but
    // carries Mode::Usage and the message.
    auto usage = [&line](std::string error) {
        line.mode = CommandLine::Mode::Usage;
        line.error = std::move(error);
        return line;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            line.mode = CommandLine::Mode::Headless;
            // All later arguments, options included, go to the driver untouched; e.g. "a
            // --headless -x b" gives installDir "a" and headlessArgs {"-x", "b"}.
            line.headlessArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            return line;
        }
        if (arg == "--help" || arg == "-h") {
            line.mode = CommandLine::Mode::Help;
            return line;
        }
        if (arg == "--version") {
            line.mode = CommandLine::Mode::Version;
            return line;
        }
        if (arg == "--screenshot") {
            // The name must be the next argument and not empty; a later --screenshot replaces an
            // earlier one.
            if (i + 1 >= args.size() || args[i + 1].empty()) return usage("--screenshot needs a file name");
            line.screenshot = args[++i];
            continue;
        }
        if (arg.rfind("--screenshot=", 0) == 0) {
            // 13 is the length of "--screenshot=", so "--screenshot=a.png" leaves "a.png".
            line.screenshot = arg.substr(13);
            if (line.screenshot->empty()) return usage("--screenshot needs a file name");
            continue;
        }
        // A lone "-" is not an option and is taken as a folder name.
        if (arg.size() > 1 && arg[0] == '-') return usage("unknown option " + arg);
        if (!line.installDir.empty()) return usage("more than one installation folder given: " + arg);
        line.installDir = arg;
    }
    return line;
}

std::string usageText(const std::string& program) {
    return "Usage: " + program +
           " [--screenshot FILE] [INSTALL_DIR]\n"
           "       " +
           program +
           " --headless [DRIVER_ARGS...] INSTALL_DIR\n"
           "\n"
           "Opens the catalogue installed in INSTALL_DIR (the folder holding krf.ini).\n"
           "Without INSTALL_DIR: the program's own folder when it holds krf.ini, else the demo\n"
           "installation.\n"
           "\n"
           "  --screenshot FILE  save a picture of the main window once it has started, then end\n"
           "  --headless         run the scripted driver instead (JSON lines in and out)\n"
           "  --help             show this text\n"
           "  --version          show the program's version\n";
}

std::string defaultInstallDir(const std::string& programDir, const std::vector<std::string>& candidates) {
    namespace fs = std::filesystem;
    std::error_code error;
    auto holdsInstallation = [&error](const std::string& dir) {
        // The error code keeps a missing or unreadable folder from throwing; such a folder only
        // counts as not holding krf.ini.
        return !dir.empty() && fs::is_regular_file(fs::path(dir) / "krf.ini", error);
    };
    if (holdsInstallation(programDir)) return programDir;
    for (const std::string& candidate : candidates) {
        if (holdsInstallation(candidate)) return candidate;
    }
    return {};
}

}  // namespace pv::qt
