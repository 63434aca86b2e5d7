#pragma once

// The command line of both programs, the desktop `partvane` and the screenless `partvane-headless`
// (which is also `partvane` in a build without the desktop). It lives beside the installation
// check because both programs link this library and --check is one of its modes.

#include <optional>
#include <string>
#include <vector>

namespace pv::cli {

// The desktop program opens a window (INSTALL_DIR, --screenshot); the headless one hands every
// word it does not know itself to the scripted driver.
enum class Program { Desktop, Headless };

// The desktop program's options besides its mode. The first four a user may want (--help and the
// manual page list them); the rest are hooks for tests and benchmarks, left out of --help and
// listed in doc/test-hooks.md. Empty texts mean the program's own choice.
struct DesktopOptions {
    std::string printPdf;             // --print-pdf FILE: every printed form goes there, no print dialog
    std::string rendering;            // --rendering opengl|software: how windows and movies are drawn
    std::string moviePageDir;         // --movie-page DIR: the movie page instead of the installed one
    std::string moviePlayerDir;       // --movie-player DIR: the web movie player when the page has none
    bool placeholderPlayers = false;  // --placeholder-players: labelled rectangles instead of movies
    bool reportStarted = false;       // --report-started: "PV_STARTED <ms since 1970>" on stderr once shown
    std::string stateFile;            // --state-file FILE: the core's state as JSON while running
};

struct CommandLine {
    enum class Mode { Open, Driver, Check, TraceMovie, Help, Version, Usage };
    Mode mode = Mode::Open;
    std::string installDir;                 // Open (empty: the default installation), Check
    std::optional<std::string> screenshot;  // Open: save the main window there once started, then end
    std::vector<std::string> driverArgs;    // Driver: the driver's own words
    std::string error;                      // Usage: what was wrong
    std::string traceFile;                  // TraceMovie: the movie to play
    int traceFrames = 0;                    // TraceMovie: frames to play (0: until it stops)
    bool tracePlain = false;                // TraceMovie: without the movie layer's preparation
    DesktopOptions desktop;                 // Open; TraceMovie takes the movie page's and drawing's
};

// args: the words after the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& args, Program program);

// The installation used when none is given: the program's own folder when it holds krf.ini, else
// the first candidate that does (the demo installed with the program). Empty when there is none.
std::string defaultInstallDir(const std::string& programDir, const std::vector<std::string>& candidates);

// The folder of the running program's executable.
std::string programFolder(const char* argv0);

// The program's name as the user called it: the last part of argv[0], or fallback.
std::string programName(const char* argv0, const std::string& fallback);

std::string helpText(const std::string& name, Program program);
std::string versionText(const std::string& name);
// For standard error on a usage mistake: the mistake, the short usage and where to read more.
std::string usageError(const std::string& name, Program program, const std::string& error);

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // also: --check found something
inline constexpr int kExitUsage = 2;

}  // namespace pv::cli
