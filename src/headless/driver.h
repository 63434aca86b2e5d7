#pragma once

// The scripted driver: the whole program on the headless back end, one JSON request per line in,
// the events each request caused and its answer out, one JSON object per line.
//
//   partvane --headless [--screen WxH] [--ppi N] [--today YYYY-MM-DD] [--running]
//                       [--decimal-comma] [--us-dates] INSTALL_DIR
//
// Requests, by "do" (an index may be given apart, "index": 3, or in the name, "PBox(3)"):
//   fscommand {player, command, args[, index]}   a movie sends a command
//   keydown {window, code}                       to the focused control of Form1 or TechAss
//   keypress {window | control, char}            char: one character or its code
//   type {control, text}   set {control, text}   typed character by character / pasted
//   click, dblclick {control[, index]}   select {control, index}   focus {control}
//   frame {player, frame}                        a movie played on to a frame by itself
//   mouse {message}                              the mouse hook reports a message (517 right up)
//   window {title}   closewindow {title}         an outside window opens or closes
//   close {window}                               the user closes Form1 or TechAss
//   answer {button} | {menu}                     the next message box answer / menu item
//   advance {ms}                                 time passes; due timers tick
//   get {control} | {player} | {state} | {focus: true}
// Each request is answered, after the events it caused ({"event": kind, ...}), by
// {"ok": true[, "value": ...]} or {"ok": false, "error": "..."}. Start-up's own effects are not
// shown, except when the program ends during start-up (a second copy). The session ends with the
// input, or after answering the request during which the program ended.

#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "headless/headless_platform.h"
#include "mainwindow/app.h"

namespace pv::headless {

struct DriverOptions {
    ScreenMetrics screen;  // 800 x 600 at 96 pixels per inch
    CalendarDate today;
    bool otherCopyRunning = false;
    UserSettings settings;  // English (UK)
    std::string installDir;
};

struct DriverCommandLine {
    enum class Action { Run, Help, Version, Usage };
    Action action = Action::Run;
    DriverOptions options;
    std::string error;  // Usage: what was wrong
};

// args: the words after "--headless". The installation defaults to programDir; the date to today.
DriverCommandLine parseDriverArgs(const std::vector<std::string>& args, const std::string& programDir,
                                  CalendarDate today);
std::string driverUsage(const std::string& program);

// One running program and the requests that drive it.
class Session {
  public:
    Session(HeadlessPlatform& platform, App& app);

    // Handles one request line: the events it caused, then its answer, one JSON object each.
    std::vector<nlohmann::ordered_json> handleLine(const std::string& line);
    bool programEnded() const;

    // The events logged so far as output lines, {"event": kind, ...fields}; the log is emptied.
    // Output lines keep their keys in this order ("event" or "ok" first).
    std::vector<nlohmann::ordered_json> takeEvents();

  private:
    nlohmann::json handle(const nlohmann::json& request);  // the answer's "value", or throws

    HeadlessPlatform& platform_;
    App& app_;
};

// Runs the program for a command line (the words after "--headless"); returns the exit status.
int runDriver(const std::vector<std::string>& args, const std::string& programDir, std::istream& in,
              std::ostream& out, std::ostream& err);

}  // namespace pv::headless
