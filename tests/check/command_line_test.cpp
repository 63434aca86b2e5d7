/*
 * Tests command-line parsing for the desktop and headless programs, the help, version and usage
 * texts, the default installation folder and the check command. It ends by running the built
 * program, PV_BINARY, through the shell to see its exit status and output. The parse table checks
 * three things: the mode for every case, the error for Usage cases, and the folder for Open and
 * Check cases. The temporary folders are named with the process id and removed when each test is
 * done.
 */
#include "check/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "check/check_command.h"

namespace pv::cli {
namespace {

using Mode = CommandLine::Mode;
using ::testing::HasSubstr;
using Words = std::vector<std::string>;

// A table row. installDir serves two purposes: it is the expected folder in Open or Check mode,
// and a substring of the expected error in Usage mode.
struct Parse {
    Words args;
    Mode mode;
    std::string installDir;  // Open, Check; or a piece of the error for Usage
};

TEST(CommandLine, DesktopProgram) {
    // The rows pin these rules. "--" ends the options, so "-odd" becomes the folder. --check
    // accepts its folder either as the next word or after "=". --help or --version anywhere wins
    // over both a folder and an unknown option. Options tied to --trace-movie or --check make the
    // parse a Usage error when they are mixed with other modes.
    const Parse cases[] = {
        {{}, Mode::Open, ""},
        {{"/opt/cat"}, Mode::Open, "/opt/cat"},
        {{"--", "-odd"}, Mode::Open, "-odd"},
        {{"--check", "/opt/cat"}, Mode::Check, "/opt/cat"},
        {{"--check=/opt/cat"}, Mode::Check, "/opt/cat"},
        {{"/opt/cat", "--help"}, Mode::Help, ""},
        {{"-h"}, Mode::Help, ""},
        {{"--version", "--bogus"}, Mode::Version, ""},
        {{"--bogus"}, Mode::Usage, "unknown option --bogus"},
        {{"-x", "/opt/cat"}, Mode::Usage, "unknown option -x"},
        {{"a", "b"}, Mode::Usage, "more than one installation folder given: b"},
        {{"--check"}, Mode::Usage, "--check needs an installation folder"},
        {{"--check="}, Mode::Usage, "--check needs an installation folder"},
        {{"--check", "a", "b"}, Mode::Usage, "--check takes one installation folder; also given: b"},
        {{"--check", "a", "--screenshot", "s.png"}, Mode::Usage, "--screenshot does not go with --check"},
        {{"--screenshot"}, Mode::Usage, "--screenshot needs a file name"},
        {{"a", "--headless", "b"}, Mode::Usage, "--headless comes first"},
        {{"--trace-movie"}, Mode::Usage, "--trace-movie needs a movie file"},
        {{"--trace-movie", "m.swf", "/opt/cat"}, Mode::Usage, "--trace-movie takes one movie file"},
        {{"--trace-movie", "m.swf", "--check", "a"}, Mode::Usage, "--trace-movie takes one movie file"},
        {{"--trace-movie", "m.swf", "--frames", "0"}, Mode::Usage, "--frames needs a whole number"},
        {{"--trace-movie", "m.swf", "--frames", "12x"}, Mode::Usage, "--frames needs a whole number"},
        {{"--trace-movie", "m.swf", "--frames"}, Mode::Usage, "--frames needs a whole number"},
        {{"--frames", "3"}, Mode::Usage, "--frames and --plain go with --trace-movie"},
        {{"--plain", "/opt/cat"}, Mode::Usage, "--frames and --plain go with --trace-movie"},
        {{"--rendering", "vulkan"}, Mode::Usage, "--rendering needs opengl or software, not vulkan"},
        {{"--print-pdf"}, Mode::Usage, "--print-pdf needs a PDF file name"},
        {{"--state-file="}, Mode::Usage, "--state-file needs a file name"},
        {{"--check", "a", "--movie-page", "p"}, Mode::Usage, "--movie-page does not go with --check"},
        {{"--report-started", "--check", "a"}, Mode::Usage, "--report-started does not go with --check"},
        {{"--trace-movie", "m.swf", "--print-pdf", "f.pdf"},
         Mode::Usage,
         "--trace-movie takes one movie file"},
        {{"--placeholder-players", "--trace-movie", "m.swf"},
         Mode::Usage,
         "--trace-movie takes one movie file"},
    };
    // Help, Version and Driver rows check the mode only. The folder is not compared for them.
    for (const Parse& c : cases) {
        const CommandLine line = parseCommandLine(c.args, Program::Desktop);
        const std::string shown = ::testing::PrintToString(c.args);
        ASSERT_EQ(line.mode, c.mode) << shown << " " << line.error;
        if (c.mode == Mode::Usage) {
            EXPECT_THAT(line.error, HasSubstr(c.installDir)) << shown;
        } else if (c.mode == Mode::Open || c.mode == Mode::Check) {
            EXPECT_EQ(line.installDir, c.installDir) << shown;
        }
    }

    // --screenshot also accepts both forms, the next word or "=". It does not change the mode, so
    // the folder is still taken.
    const CommandLine shot = parseCommandLine({"--screenshot", "s.png", "/opt/cat"}, Program::Desktop);
    EXPECT_EQ(shot.mode, Mode::Open);
    EXPECT_EQ(shot.screenshot, "s.png");
    EXPECT_EQ(shot.installDir, "/opt/cat");
    EXPECT_EQ(parseCommandLine({"--screenshot=t.png"}, Program::Desktop).screenshot, "t.png");

    const CommandLine trace =
        parseCommandLine({"--plain", "--trace-movie", "m.swf", "--frames=40"}, Program::Desktop);
    EXPECT_EQ(trace.mode, Mode::TraceMovie);
    EXPECT_EQ(trace.traceFile, "m.swf");
    EXPECT_EQ(trace.traceFrames, 40);
    EXPECT_TRUE(trace.tracePlain);
    // The movie-page, movie-player and rendering options go along with --trace-movie and land in
    // the desktop settings.
    const CommandLine traceElsewhere = parseCommandLine(
        {"--trace-movie", "m.swf", "--movie-page=p", "--movie-player", "r", "--rendering", "software"},
        Program::Desktop);
    EXPECT_EQ(traceElsewhere.mode, Mode::TraceMovie);
    EXPECT_EQ(traceElsewhere.desktop.moviePageDir, "p");
    EXPECT_EQ(traceElsewhere.desktop.moviePlayerDir, "r");
    EXPECT_EQ(traceElsewhere.desktop.rendering, "software");

    // The hook options are collected alongside an ordinary Open. The check against shot shows that
    // they default to false when they are not given.
    const CommandLine hooked =
        parseCommandLine({"--print-pdf", "out.pdf", "--state-file=s.json", "--report-started",
                          "--placeholder-players", "--rendering=opengl", "/opt/cat"},
                         Program::Desktop);
    EXPECT_EQ(hooked.mode, Mode::Open);
    EXPECT_EQ(hooked.installDir, "/opt/cat");
    EXPECT_EQ(hooked.desktop.printPdf, "out.pdf");
    EXPECT_EQ(hooked.desktop.stateFile, "s.json");
    EXPECT_EQ(hooked.desktop.rendering, "opengl");
    EXPECT_TRUE(hooked.desktop.reportStarted);
    EXPECT_TRUE(hooked.desktop.placeholderPlayers);
    EXPECT_FALSE(shot.desktop.reportStarted);
    EXPECT_FALSE(shot.desktop.placeholderPlayers);
    // Without --frames, traceFrames stays 0 and tracePlain stays false.
    const CommandLine untilStill = parseCommandLine({"--trace-movie=m.swf"}, Program::Desktop);
    EXPECT_EQ(untilStill.traceFrames, 0);
    EXPECT_FALSE(untilStill.tracePlain);

    // Everything after --headless is the driver's, its own --help included.
    const CommandLine driver =
        parseCommandLine({"--headless", "--ppi", "120", "--help", "x"}, Program::Desktop);
    EXPECT_EQ(driver.mode, Mode::Driver);
    EXPECT_EQ(driver.driverArgs, (Words{"--ppi", "120", "--help", "x"}));
}

TEST(CommandLine, HeadlessProgramHandsTheRestToTheDriver) {
    // For the headless program, words that are not its own options go to the driver even without
    // --headless. --help, --version and --check are still answered by the program itself.
    const CommandLine plain = parseCommandLine({"--screen", "1024x768", "demo"}, Program::Headless);
    EXPECT_EQ(plain.mode, Mode::Driver);
    EXPECT_EQ(plain.driverArgs, (Words{"--screen", "1024x768", "demo"}));
    const CommandLine driver = parseCommandLine({"--headless", "--help"}, Program::Headless);
    EXPECT_EQ(driver.mode, Mode::Driver);
    EXPECT_EQ(driver.driverArgs, (Words{"--help"}));
    EXPECT_EQ(parseCommandLine({"demo", "--help"}, Program::Headless).mode, Mode::Help);
    EXPECT_EQ(parseCommandLine({"--version"}, Program::Headless).mode, Mode::Version);
    const CommandLine check = parseCommandLine({"--check", "demo"}, Program::Headless);
    EXPECT_EQ(check.mode, Mode::Check);
    EXPECT_EQ(check.installDir, "demo");
    // A driver option placed before --check makes the parse a Usage error, and the error names the
    // extra word.
    const CommandLine mixed = parseCommandLine({"--ppi", "96", "--check", "demo"}, Program::Headless);
    EXPECT_EQ(mixed.mode, Mode::Usage);
    EXPECT_THAT(mixed.error, HasSubstr("also given: --ppi"));
    EXPECT_EQ(parseCommandLine({"--check"}, Program::Headless).mode, Mode::Usage);
}

TEST(CommandLine, TextsNameTheProgramAndItsModes) {
    // programName keeps the last path segment of the first argument. It falls back to the second
    // argument when the first is null or ends in a slash, as "/odd/" does.
    EXPECT_EQ(programName("/usr/bin/partvane", "x"), "partvane");
    EXPECT_EQ(programName("partvane-headless", "x"), "partvane-headless");
    EXPECT_EQ(programName(nullptr, "x"), "x");
    EXPECT_EQ(programName("/odd/", "x"), "x");

    const std::string help = helpText("partvane", Program::Desktop);
    for (const char* word :
         {"Usage: partvane [OPTIONS] [INSTALL_DIR]\n       partvane --check", "--headless", "--check DIR",
          "--trace-movie FILE [--frames N] [--plain]", "--print-pdf FILE", "--rendering opengl|software",
          "--movie-page DIR", "--movie-player DIR", "--version", "Exit status"}) {
        EXPECT_THAT(help, HasSubstr(word));
    }
    // Hooks for tests and benchmarks stay out of the user's help.
    for (const char* hook : {"--state-file", "--report-started", "--placeholder-players"})
        EXPECT_THAT(help, ::testing::Not(HasSubstr(hook)));
    EXPECT_THAT(helpText("partvane-headless", Program::Headless),
                HasSubstr("partvane-headless --headless --help"));
    EXPECT_EQ(versionText("partvane"), std::string("partvane ") + PV_VERSION + "\n");
    // A usage error begins with the program name and the problem, repeats the usage line, and ends
    // by pointing to --help.
    const std::string mistake = usageError("partvane", Program::Desktop, "unknown option --x");
    EXPECT_THAT(mistake, ::testing::StartsWith("partvane: unknown option --x\nUsage: partvane"));
    EXPECT_THAT(mistake, ::testing::EndsWith("Try 'partvane --help' for more information.\n"));
}

TEST(CommandLine, DefaultInstallationIsTheProgramsFolderElseTheFirstCandidateHoldingOne) {
    namespace fs = std::filesystem;
    // The process id keeps this folder apart from the folders of other test runs.
    const fs::path root = fs::temp_directory_path() / ("pv_default_dir_" + std::to_string(::getpid()));
    for (const char* dir : {"program", "empty", "demo"}) fs::create_directories(root / dir);
    std::ofstream(root / "demo" / "krf.ini") << "#FALSE#\n";
    const std::string program = (root / "program").string();
    const std::string empty = (root / "empty").string();
    const std::string demo = (root / "demo").string();
    // The candidates are tried only when the program's own folder has no krf.ini. The first
    // candidate holding krf.ini wins, and an empty string means none was found. Once the program
    // folder gets a krf.ini it wins over the candidates.
    EXPECT_EQ(defaultInstallDir(program, {empty, demo}), demo);
    EXPECT_EQ(defaultInstallDir(program, {empty}), "");
    std::ofstream(root / "program" / "krf.ini") << "#FALSE#\n";
    EXPECT_EQ(defaultInstallDir(program, {demo}), program);
    fs::remove_all(root);
}

TEST(CheckCommand, FindingsOnStandardOutputSummaryOnStandardError) {
    std::ostringstream out;
    std::ostringstream err;
    // A folder that is missing gives a single finding on standard output and a one-line summary on
    // standard error. It also gives the failure exit code, which the headless run below shows to
    // be 1.
    EXPECT_EQ(check::runCheckCommand("partvane", "/nonexistent", out, err), kExitFailure);
    EXPECT_EQ(
        out.str(),
        "/nonexistent: expected an installation folder (holding krf.ini), found nothing at that path\n");
    EXPECT_EQ(err.str(), "partvane: /nonexistent: 1 finding; nothing else was checked\n");
}

// -- the programs themselves

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the binary through std::system with stdin from /dev/null and both output streams sent to
// files. The files are read back and their folder is removed.
ProgramRun runProgram(const std::string& arguments) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pv_cli_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string command = std::string(PV_BINARY) + " " + arguments + " < /dev/null > " +
                                (dir / "out").string() + " 2> " + (dir / "err").string();
    ProgramRun run;
    const int raw = std::system(command.c_str());
    // A run that did not exit normally, for example one killed by a signal, is recorded as status
    // -1 so it fails every status check.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::stringstream out;
    out << std::ifstream(dir / "out").rdbuf();
    run.out = out.str();
    std::stringstream err;
    err << std::ifstream(dir / "err").rdbuf();
    run.err = err.str();
    std::filesystem::remove_all(dir);
    return run;
}

TEST(HeadlessProgram, AnswersHelpVersionMistakesAndChecks) {
    const ProgramRun help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("Usage: partvane-headless [--headless] [DRIVER_OPTIONS] [INSTALL_DIR]"));
    EXPECT_EQ(help.err, "");

    const ProgramRun version = runProgram("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("partvane-headless ") + PV_VERSION + "\n");

    const ProgramRun mistake = runProgram("--check");
    // A usage mistake exits with status 2, writes nothing to standard output and writes its
    // message to standard error.
    EXPECT_EQ(mistake.status, 2);
    EXPECT_EQ(mistake.out, "");
    EXPECT_THAT(mistake.err, HasSubstr("partvane-headless: --check needs an installation folder\nUsage:"));

    // The driver's options are checked before it starts, and a mistake gets the same short answer.
    for (const char* arguments : {"--bogus " PV_DEMO_DIR, "--headless --ppi x " PV_DEMO_DIR}) {
        const ProgramRun unknown = runProgram(arguments);
        EXPECT_EQ(unknown.status, 2) << arguments;
        EXPECT_THAT(unknown.err, ::testing::StartsWith("partvane-headless: ")) << arguments;
        EXPECT_THAT(unknown.err, HasSubstr("Try 'partvane-headless --help'")) << arguments;
    }

    const ProgramRun broken = runProgram("--check /nonexistent");
    // A check with findings exits with 1 and puts the findings on standard output.
    EXPECT_EQ(broken.status, 1);
    EXPECT_THAT(broken.out, ::testing::StartsWith("/nonexistent: expected an installation folder"));

    // The driver still runs as before: no requests, a clean end.
    const ProgramRun driver = runProgram("--headless " PV_DEMO_DIR);
    // The demo folder is passed as the driver's installation folder. On failure, standard error is
    // shown with the assertion.
    EXPECT_EQ(driver.status, 0) << driver.err;
}

}  // namespace
}  // namespace pv::cli
