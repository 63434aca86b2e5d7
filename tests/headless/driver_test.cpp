/*
 * Tests the headless driver at three levels. parseDriverArgs turns an argument list into a
 * DriverCommandLine holding an action, the run options and an error text. stateNames and
 * stateValue expose every variable of AppState and TechAssState as JSON. The built program is then
 * run with --headless: runBinary feeds it a script on standard input and parses each output line
 * as JSON, and answers keeps only the lines that carry "ok". The other lines are events, told
 * apart by their "event" key.
 */
#include "headless/driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "headless/state_json.h"

namespace pv::headless {
namespace {

using nlohmann::json;

// -- the command line

TEST(DriverArgs, OptionsAndDefaults) {
    // The date passed in becomes options.today whenever no --today option is given.
    const CalendarDate today{2026, 1, 2};
    // With no arguments the install folder comes from the second argument, and every other option
    // takes its default.
    const DriverCommandLine plain = parseDriverArgs({}, "/opt/pv", today);
    EXPECT_EQ(plain.action, DriverCommandLine::Action::Run);
    EXPECT_EQ(plain.options.installDir, "/opt/pv");
    EXPECT_EQ(plain.options.screen.widthPixels, 800);
    EXPECT_EQ(plain.options.screen.heightPixels, 600);
    EXPECT_EQ(plain.options.screen.pixelsPerInch, 96);
    EXPECT_EQ(plain.options.today, today);
    EXPECT_FALSE(plain.options.otherCopyRunning);
    EXPECT_EQ(plain.options.settings.numbers.decimalSeparator, ".");
    EXPECT_EQ(plain.options.settings.shortDatePattern, "dd/MM/yyyy");
    EXPECT_EQ(plain.options.settings.longDatePattern, "d MMMM yyyy");

    // Mixes the separate-value form ("--screen 1024x768") with the equals form ("--ppi=120"); the
    // one bare word is taken as the install folder.
    const DriverCommandLine all =
        parseDriverArgs({"--screen", "1024x768", "--ppi=120", "--today", "2024-02-29", "--running",
                         "--decimal-comma", "--us-dates", "demo"},
                        "/opt/pv", today);
    ASSERT_EQ(all.action, DriverCommandLine::Action::Run) << all.error;
    EXPECT_EQ(all.options.installDir, "demo");
    EXPECT_EQ(all.options.screen.widthPixels, 1024);
    EXPECT_EQ(all.options.screen.heightPixels, 768);
    EXPECT_EQ(all.options.screen.pixelsPerInch, 120);
    EXPECT_EQ(all.options.today, (CalendarDate{2024, 2, 29}));
    EXPECT_TRUE(all.options.otherCopyRunning);
    // --decimal-comma swaps both separators: a comma for decimals and a dot for grouping.
    EXPECT_EQ(all.options.settings.numbers.decimalSeparator, ",");
    EXPECT_EQ(all.options.settings.numbers.groupingSeparator, ".");
    EXPECT_EQ(all.options.settings.shortDatePattern, "M/d/yyyy");
    EXPECT_EQ(all.options.settings.longDatePattern, "MMMM d, yyyy");

    EXPECT_EQ(parseDriverArgs({"--help"}, "", today).action, DriverCommandLine::Action::Help);
    EXPECT_EQ(parseDriverArgs({"--version"}, "", today).action, DriverCommandLine::Action::Version);
}

TEST(DriverArgs, MistakesAreUsageErrors) {
    // In order: an unknown option, a screen with no height, a zero width, an option missing its
    // value, a ppi that is not a number, 2023-02-29 (2023 is not a leap year), a date not in
    // year-month-day form, two bare words, and a flag given a value.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus", "demo"}, {"--screen", "800"},       {"--screen", "0x600"},   {"--screen"},
        {"--ppi", "x"},      {"--today", "2023-02-29"}, {"--today", "1/2/2024"}, {"a", "b"},
        {"--running=yes"},
    };
    for (const auto& args : cases) {
        const DriverCommandLine line = parseDriverArgs(args, "/opt/pv", {});
        // args.front() names the failing case in the message.
        EXPECT_EQ(line.action, DriverCommandLine::Action::Usage) << args.front();
        EXPECT_FALSE(line.error.empty());
    }
}

TEST(StateJson, EveryVariableIsReadableAndTablesCountFromZero) {
    AppState state;
    const TechAssState techAss;
    // One cell is set in each of two tables to show that JSON arrays keep the program's indices,
    // with no shift.
    state.EnqItems[1][6] = "ref";
    state.CatRecords[2][7] = "Washer";
    for (const std::string& name : stateNames()) EXPECT_TRUE(stateValue(state, techAss, name)) << name;
    EXPECT_EQ(stateNames().size(), 60u);  // one per member of AppState and TechAssState
    const json items = *stateValue(state, techAss, "EnqItems");
    // 101 rows are indices 0 to 100, and a row of 7 holds columns 0 to 6, so [1][6] is the very
    // cell set above.
    ASSERT_EQ(items.size(), 101u);
    EXPECT_EQ(items[1].size(), 7u);
    EXPECT_EQ(items[1][6], "ref");
    EXPECT_EQ((*stateValue(state, techAss, "CatRecords"))[2][7], "Washer");
    // An unknown name yields an empty result, not a null JSON value.
    EXPECT_FALSE(stateValue(state, techAss, "NoSuchThing"));
}

// -- the program itself, through its standard input and output

struct BinaryRun {
    // Stays -1 when the process did not end with a normal exit.
    int status = -1;
    std::vector<json> lines;
    std::string errors;
};

BinaryRun runBinary(const std::string& arguments, const std::vector<std::string>& script) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pv_driver_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream in(dir / "in.txt");
        for (const std::string& line : script) in << line << "\n";
    }
    // The arguments go into the shell command unquoted, so the shell splits them: "--running dir"
    // arrives as two words.
    const std::string command = std::string(PV_BINARY) + " --headless " + arguments + " < " +
                                (dir / "in.txt").string() + " > " + (dir / "out.txt").string() + " 2> " +
                                (dir / "err.txt").string();
    BinaryRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream out(dir / "out.txt");
    // Every line of standard output must be JSON; json::parse throws on any other line, and that
    // fails the test.
    for (std::string line; std::getline(out, line);) run.lines.push_back(json::parse(line));
    std::stringstream errors;
    errors << std::ifstream(dir / "err.txt").rdbuf();
    run.errors = errors.str();
    // The folder is removed before returning, so the next run writes fresh files.
    std::filesystem::remove_all(dir);
    return run;
}

std::vector<json> answers(const BinaryRun& run) {
    std::vector<json> out;
    for (const json& line : run.lines) {
        if (line.contains("ok")) out.push_back(line);
    }
    return out;
}

TEST(DriverSession, AScriptedSessionAnswersEveryLineAndShowsItsEvents) {
    const std::vector<std::string> script = {
        R"({"do":"get","state":"CatCount"})",
        R"(this is not json)",
        R"({"do":"fscommand","player":"flashy","command":"osm_load","args":"3"})",
        R"({"do":"advance","ms":20})",
        R"({"do":"get","player":"MainFlash"})",
        R"({"do":"fscommand","player":"flashy","command":"osm_load","args":"5000"})",
        R"({"do":"fscommand","player":"PBox","index":99,"command":"osm_size","args":"1"})",
        R"({"do":"fscommand","player":"flashy","command":"osm_enquiry"})",
        R"({"do":"get","focus":true})",
        R"({"do":"type","control":"SelQtyBox","text":"12"})",
        R"({"do":"get","control":"SelQtyBox"})",
        R"({"do":"get","control":"NoSuchBox"})",
        R"({"do":"answer","menu":"About this guide"})",
        R"({"do":"mouse","message":517})",
        R"({"do":"advance","ms":5})",
        R"({"do":"keydown","window":"Form1","code":113})",
        R"({"do":"get","control":"TechAss"})",
        R"(["do","get"])",
        R"({"do":"launch"})",
        R"({"do":"fscommand","player":"flashy","command":"osm_quit"})",
        R"({"do":"get","state":"CatCount"})",
    };
    const BinaryRun run = runBinary(PV_DEMO_DIR, script);
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::vector<json> got = answers(run);
    // The script has 21 lines, and the final get after osm_quit gets no answer, so got[i] answers
    // script line i for i from 0 to 19.
    ASSERT_EQ(got.size(), script.size() - 1);  // nothing is read after the program ends

    EXPECT_EQ(got[0]["value"], 14);
    // A line that is not JSON gets a false answer, and the session goes on.
    EXPECT_EQ(got[1]["ok"], false);
    EXPECT_EQ(got[2]["ok"], true);
    EXPECT_THAT(got[4]["value"]["movie"].get<std::string>(), ::testing::EndsWith("/sheets/hexnut.swf"));
    EXPECT_EQ(got[5]["ok"], true);  // an unknown record does nothing
    EXPECT_EQ(got[6]["ok"], false);
    // After osm_enquiry, focus is on SelDescBox.
    EXPECT_EQ(got[8]["value"], "SelDescBox");
    EXPECT_EQ(got[10]["value"]["text"], "12");
    EXPECT_EQ(got[11]["ok"], false);
    EXPECT_EQ(got[16]["value"]["visible"], true);
    // A JSON array in place of an object is answered false, and so is the launch request.
    EXPECT_EQ(got[17]["ok"], false);
    EXPECT_EQ(got[18]["ok"], false);
    EXPECT_EQ(got[19]["ok"], true);

    // Each request's events come before its answer.
    std::vector<std::string> kinds;
    // Event lines are recorded by their event name and every other line as "answer", giving one
    // sequence in output order.
    for (const json& line : run.lines)
        kinds.push_back(line.contains("event") ? line["event"].get<std::string>() : "answer");
    const auto menu = std::find(kinds.begin(), kinds.end(), "menu");
    ASSERT_NE(menu, kinds.end());
    // The menu choice opens a message box before its own answer is written.
    EXPECT_EQ(*(menu + 1), "msgbox");
    EXPECT_EQ(*(menu + 2), "answer");
    // osm_quit emits a quit event and then its answer, and these are the last two lines.
    EXPECT_EQ(kinds[kinds.size() - 2], "quit");
    EXPECT_EQ(kinds.back(), "answer");
    // The first GotoFrame sent to botflash carries 3, the record number from the first osm_load.
    const auto loaded = std::find_if(run.lines.begin(), run.lines.end(), [](const json& line) {
        return line.value("event", "") == "player" && line["name"] == "botflash" && line["op"] == "GotoFrame";
    });
    ASSERT_NE(loaded, run.lines.end());
    EXPECT_EQ((*loaded)["args"][0], 3);
}

TEST(DriverSession, SecondCopyIsRefusedAtOnce) {
    const BinaryRun run =
        runBinary(std::string("--running ") + PV_DEMO_DIR, {R"({"do":"get","focus":true})"});
    EXPECT_EQ(run.status, 0);
    // Only the refusal box and the quit appear; the get request is never answered.
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0]["event"], "msgbox");
    EXPECT_EQ(run.lines[0]["text"], "This program is already open.");
    EXPECT_EQ(run.lines[1]["event"], "quit");
}

TEST(DriverSession, StartUpErrorsAndBadOptionsEndWithAStatus) {
    // bad_index makes start-up fail: the status is nonzero, the error text names codec.txt, and
    // nothing reaches standard output.
    const BinaryRun missing = runBinary(PV_TEST_DATA "/host/bad_index", {});
    EXPECT_NE(missing.status, 0);
    EXPECT_THAT(missing.errors, ::testing::HasSubstr("codec.txt"));
    EXPECT_TRUE(missing.lines.empty());

    const BinaryRun bad = runBinary("--screen wide " + std::string(PV_DEMO_DIR), {});
    // Status 2 marks a usage error; "wide" is not a WIDTHxHEIGHT size.
    EXPECT_EQ(bad.status, 2);
    EXPECT_THAT(bad.errors, ::testing::HasSubstr("Usage"));
}

}  // namespace
}  // namespace pv::headless
