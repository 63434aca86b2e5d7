/*
 * Turns the words after the program's name into a CommandLine and produces the help, version and
 * usage texts and the default installation folder. parseCommandLine picks parseDesktop or
 * parseHeadless by Program. Each reads the words left to right, returns at once on --help,
 * --version or a mistake, and otherwise checks the combinations of options after the loop. A
 * mistake comes back as Mode::Usage with a message, which usageError turns into the text for
 * standard error.
 */
#include "check/command_line.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string_view>

namespace pv::cli {

namespace {

// An option's value: "--name=VALUE" or "--name VALUE". Nothing when it is missing or empty.
std::optional<std::string> optionValue(const std::vector<std::string>& args, std::size_t& i,
                                       std::string_view name) {
    // "--check=/x" yields "/x" without moving i; "--check /x" yields the next word and moves i
    // onto it, so the caller's loop skips it. "--check=" or a missing or empty next word yield
    // nothing.
    const std::string& arg = args[i];
    // Callers test isOption first, so arg here is either the bare name or name=....
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
        std::string value = arg.substr(name.size() + 1);
        if (value.empty()) return std::nullopt;
        return value;
    }
    // The next word is taken even when it starts with '-', so "--check --help" reads --help as the
    // folder.
    if (i + 1 >= args.size() || args[i + 1].empty()) return std::nullopt;
    return args[++i];
}

// Matches the bare name or name=..., never a longer word with the same start, e.g. "--framesx" is
// not --frames.
bool isOption(const std::string& arg, std::string_view name) {
    return arg == name ||
           (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=');
}

std::optional<int> positiveNumber(const std::string& text) {
    constexpr int kMax = 1000000;
    // More than seven digits is refused before the loop, so the value stays below 10000000 and
    // cannot overflow int; the range check then keeps 1..1000000. Signs, spaces and "0" fail.
    if (text.empty() || text.size() > 7) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kMax) return std::nullopt;
    return value;
}

CommandLine usage(std::string error) {
    CommandLine line;
    line.mode = CommandLine::Mode::Usage;
    line.error = std::move(error);
    return line;
}

// The desktop options that take a value: "--print-pdf FILE" and the like.
struct ValueOption {
    std::string_view name;
    // The DesktopOptions member that receives the value, set through this pointer.
    std::string DesktopOptions::*field;
    const char* needs;        // what the usage error says is missing
    bool movieLayer = false;  // also for --trace-movie, which plays through the movie layer
};

// Only --rendering's value is checked beyond being non-empty; the others are stored as given.
const ValueOption kValueOptions[] = {
    {"--print-pdf", &DesktopOptions::printPdf, "a PDF file name"},
    {"--rendering", &DesktopOptions::rendering, "opengl or software", true},
    {"--movie-page", &DesktopOptions::moviePageDir, "the folder holding the movie page", true},
    {"--movie-player", &DesktopOptions::moviePlayerDir, "the folder holding the web movie player", true},
    {"--state-file", &DesktopOptions::stateFile, "a file name"},
};

CommandLine parseDesktop(const std::vector<std::string>& args) {
    CommandLine line;
    bool optionsEnded = false;
    std::optional<std::string> checkDir;
    std::optional<std::string> traceFile;
    std::optional<int> frames;
    bool plain = false;
    std::string windowOption;  // the first option given that only goes with the window
    std::string layerOption;   // the first that goes with the window or --trace-movie
    auto windowOnly = [&windowOption](std::string_view name) {
        if (windowOption.empty()) windowOption = name;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is not an option and counts as a folder; after "--" every word does, even one
        // starting with '-'.
        const bool option = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (!option) {
            // A second folder word is a mistake rather than a replacement for the first.
            if (!line.installDir.empty()) return usage("more than one installation folder given: " + arg);
            line.installDir = arg;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            line.mode = CommandLine::Mode::Help;
            return line;
        } else if (arg == "--version") {
            line.mode = CommandLine::Mode::Version;
            return line;
        } else if (arg == "--headless") {
            // Accepted only as the first word; everything after it, --help included, goes to the
            // driver untouched.
            if (i > 0) return usage("--headless comes first; the driver's options follow it");
            line.mode = CommandLine::Mode::Driver;
            line.driverArgs.assign(args.begin() + 1, args.end());
            return line;
        } else if (isOption(arg, "--check")) {
            checkDir = optionValue(args, i, "--check");
            if (!checkDir) return usage("--check needs an installation folder");
        } else if (isOption(arg, "--trace-movie")) {
            traceFile = optionValue(args, i, "--trace-movie");
            if (!traceFile) return usage("--trace-movie needs a movie file");
        } else if (isOption(arg, "--frames")) {
            const std::optional<std::string> value = optionValue(args, i, "--frames");
            // A missing value and one that is not a valid number fail with the same message.
            frames = value ? positiveNumber(*value) : std::nullopt;
            if (!frames) return usage("--frames needs a whole number of frames from 1 to 1000000");
        } else if (arg == "--plain") {
            plain = true;
        } else if (isOption(arg, "--screenshot")) {
            line.screenshot = optionValue(args, i, "--screenshot");
            if (!line.screenshot) return usage("--screenshot needs a file name");
            // Keeps the first window-only option for the clash messages after the loop.
            windowOnly("--screenshot");
        } else if (arg == "--placeholder-players") {
            line.desktop.placeholderPlayers = true;
            windowOnly(arg);
        } else if (arg == "--report-started") {
            line.desktop.reportStarted = true;
            windowOnly(arg);
        } else if (const auto* known =
                       std::find_if(std::begin(kValueOptions), std::end(kValueOptions),
                                    [&arg](const ValueOption& o) { return isOption(arg, o.name); });
                   known != std::end(kValueOptions)) {
            const std::string name(known->name);
            const std::optional<std::string> value = optionValue(args, i, known->name);
            if (!value) return usage(name + " needs " + known->needs);
            if (name == "--rendering" && *value != "opengl" && *value != "software")
                return usage("--rendering needs opengl or software, not " + *value);
            // A repeated option keeps its last value.
            line.desktop.*(known->field) = *value;
            // Movie-layer options are allowed with --trace-movie, so they are tracked apart and
            // clash only with --check.
            if (!known->movieLayer) {
                windowOnly(name);
            } else if (layerOption.empty()) {
                layerOption = name;
            }
        } else {
            return usage("unknown option " + arg);
        }
    }
    // Tested before --check: a --check, any window option or a folder word is refused.
    // "--trace-movie movie.swf --frames 50 --rendering software" gives TraceMovie with 50 frames.
    if (traceFile) {
        if (checkDir || !windowOption.empty() || !line.installDir.empty())
            return usage(
                "--trace-movie takes one movie file and only --frames, --plain, --rendering, --movie-page "
                "and --movie-player");
        line.mode = CommandLine::Mode::TraceMovie;
        line.traceFile = *traceFile;
        // 0 means no --frames was given.
        line.traceFrames = frames.value_or(0);
        line.tracePlain = plain;
        return line;
    }
    // Without --trace-movie, --frames or --plain alone is a mistake.
    if (frames || plain) return usage("--frames and --plain go with --trace-movie");
    if (checkDir) {
        // A window option is named ahead of a movie-layer one, each being the first of its kind
        // given.
        const std::string& other = !windowOption.empty() ? windowOption : layerOption;
        if (!other.empty()) return usage(other + " does not go with --check");
        if (!line.installDir.empty())
            return usage("--check takes one installation folder; also given: " + line.installDir);
        line.mode = CommandLine::Mode::Check;
        // installDir takes --check's value, since no folder word was allowed beside it.
        line.installDir = *checkDir;
    }
    return line;
}

CommandLine parseHeadless(const std::vector<std::string>& args) {
    CommandLine line;
    // A leading --headless is dropped and the rest goes to the driver, as in the desktop program;
    // later in the line it is an ordinary driver word.
    if (!args.empty() && args.front() == "--headless") {
        line.mode = CommandLine::Mode::Driver;
        line.driverArgs.assign(args.begin() + 1, args.end());
        return line;
    }
    std::optional<std::string> checkDir;
    std::vector<std::string> others;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Reached only without a leading --headless; --help and --version then win wherever they
        // stand, unless --check consumed them as its value.
        if (arg == "--help" || arg == "-h") {
            line.mode = CommandLine::Mode::Help;
            return line;
        }
        if (arg == "--version") {
            line.mode = CommandLine::Mode::Version;
            return line;
        }
        if (isOption(arg, "--check")) {
            checkDir = optionValue(args, i, "--check");
            if (!checkDir) return usage("--check needs an installation folder");
        } else {
            // Unknown options and a folder word alike go to the driver.
            others.push_back(arg);
        }
    }
    if (checkDir) {
        // --check admits no other word, and the first one is named in the message.
        if (!others.empty())
            return usage("--check takes one installation folder and nothing else; also given: " +
                         others.front());
        line.mode = CommandLine::Mode::Check;
        line.installDir = *checkDir;
        return line;
    }
    line.mode = CommandLine::Mode::Driver;
    line.driverArgs = std::move(others);
    return line;
}

std::string synopsis(const std::string& name, Program program) {
    // Seven spaces, the width of "Usage: ", so later forms line up under the name.
    const std::string next = "       " + name;  // under the name of the first line
    if (program == Program::Desktop) {
        return "Usage: " + name + " [OPTIONS] [INSTALL_DIR]\n" +                  //
               next + " --check INSTALL_DIR\n" +                                  //
               next + " --trace-movie FILE [--frames N] [--plain] [OPTIONS]\n" +  //
               next + " --headless [DRIVER_OPTIONS] [INSTALL_DIR]\n" +            //
               next + " --help | --version\n";
    }
    return "Usage: " + name + " [--headless] [DRIVER_OPTIONS] [INSTALL_DIR]\n" +  //
           next + " --check INSTALL_DIR\n" +                                      //
           next + " --help | --version\n";
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args, Program program) {
    return program == Program::Desktop ? parseDesktop(args) : parseHeadless(args);
}

std::string defaultInstallDir(const std::string& programDir, const std::vector<std::string>& candidates) {
    // A folder counts when it holds a regular file krf.ini; with the error_code form a folder that
    // cannot be read counts as not holding one instead of throwing.
    auto holdsInstallation = [](const std::string& dir) {
        std::error_code error;
        return !dir.empty() &&
               std::filesystem::is_regular_file(std::filesystem::path(dir) / "krf.ini", error);
    };
    if (holdsInstallation(programDir)) return programDir;
    for (const std::string& candidate : candidates) {
        if (holdsInstallation(candidate)) return candidate;
    }
    return {};
}

std::string programFolder(const char* argv0) {
    std::error_code error;
    // /proc/self/exe names the running executable even when it was started through a link; when it
    // cannot be read, argv[0] made absolute is used.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path().string();
    return std::filesystem::absolute(argv0 ? argv0 : "", error).parent_path().string();
}

std::string programName(const char* argv0, const std::string& fallback) {
    const std::string_view path = argv0 ? argv0 : "";
    const std::size_t slash = path.rfind('/');
    // "/usr/bin/tool" gives "tool"; "dir/" or an empty argv[0] leaves an empty name and so the
    // fallback.
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return name.empty() ? fallback : std::string(name);
}

std::string helpText(const std::string& name, Program program) {
    const std::string check =
        "  --check DIR        check the installation in DIR the way the program reads it and list\n"
        "                     what would make the catalogue misbehave, one line per finding\n";
    const std::string common =
        "  -h, --help         show this help and end\n"
        "  --version          show the version and end\n"
        "\n"
        "Exit status: 0 on success, 1 on failure or when --check finds something, 2 on wrong usage.\n"
        "The manual page partvane(1) tells more.\n";
    if (program == Program::Desktop) {
        return synopsis(name, program) +
               "\n"
               "Shows the fastener catalogue installed in INSTALL_DIR (the folder holding krf.ini).\n"
               "Without INSTALL_DIR: the program's own folder when it holds krf.ini, else the demo\n"
               "catalogue installed with the program.\n"
               "\n" +
               check +
               "  --screenshot FILE  save a picture of the main window once it has started, then end\n"
               "  --print-pdf FILE   print every form to the PDF file FILE at once, without the print\n"
               "                     dialog (a later print replaces it)\n"
               "  --rendering opengl|software\n"
               "                     draw with the graphics card or with the processor (default:\n"
               "                     the graphics card when it draws OpenGL itself)\n"
               "  --movie-page DIR   play movies in the movie page in DIR instead of the installed one\n"
               "  --movie-player DIR the web movie player's folder, for a movie page that has none\n"
               "  --trace-movie FILE play the movie FILE with no window, as a catalogue page would, and\n"
               "                     print each line it traces, and on standard error each command\n"
               "                     it sends (fscommand(WORD, ARGS)); files it loads are found\n"
               "                     beside it.\n"
               "                     Frames follow a virtual clock, one a tick, as fast as they\n"
               "                     can, so every run prints the same. --rendering,\n"
               "                     --movie-page and --movie-player go with it too\n"
               "  --frames N         with --trace-movie: end after N frames (default: once nothing\n"
               "                     was traced or sent for 300 frames, at most 20000 frames)\n"
               "  --plain            with --trace-movie: play the file as it is, without the\n"
               "                     program's preparation (to compare the two)\n"
               "  --headless         run the catalogue without a screen as the scripted driver (JSON\n"
               "                     lines in and out); `" +
               name + " --headless --help` lists its options\n" + common;
    }
    // The headless help lists only --check and the common lines; the driver's options come from
    // `NAME --headless --help`.
    return synopsis(name, program) +
           "\n"
           "Runs the catalogue installed in INSTALL_DIR (the folder holding krf.ini; by default the\n"
           "program's own folder) without a screen, as the scripted driver: one JSON request per line\n"
           "on standard input, the events and answers as JSON lines on standard output. A leading\n"
           "--headless is allowed, as for the desktop program.\n"
           "`" +
           name + " --headless --help` lists the DRIVER_OPTIONS.\n\n" + check + common;
}

std::string versionText(const std::string& name) {
    return name + " " + PV_VERSION + "\n";
}

std::string usageError(const std::string& name, Program program, const std::string& error) {
    // Name "tool" and error "unknown option -x" give "tool: unknown option -x", the synopsis, then
    // the pointer to --help.
    return name + ": " + error + "\n" + synopsis(name, program) + "Try '" + name +
           " --help' for more information.\n";
}

}  // namespace pv::cli
