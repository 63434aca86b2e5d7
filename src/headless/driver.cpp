/*
 * The headless driver turns the command line into a DriverCommandLine, then runDriver builds a
 * HeadlessPlatform and an App from its options, wires the main window and runs Main on the
 * installation folder. After start-up it reads one JSON request per line; Session::handleLine
 * parses it, handle dispatches on its "do" field to simulated user actions, queued answers, clock
 * steps or reads of controls, players and state. Every call the program makes on the platform
 * during a request is logged as an event, and those events are written before that request's
 * answer line. Reading stops at end of input or once the program has ended.
 */
#include "headless/driver.h"

#include <charconv>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include "headless/state_json.h"
#include "platform/text.h"
#include "wiring/form_load.h"
#include "wiring/startup.h"
#include "wiring/wiring.h"

namespace pv::headless {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// A request that cannot be carried out; its message is the answer's error.
class RequestError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// -- the command line

std::optional<int> wholeNumber(const std::string& text, int min, int max) {
    // from_chars must consume the whole text, so "12a", "" and " 5" are rejected, and it takes no
    // leading '+', so "+5" fails too; the value must then fall in min..max.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::optional<CalendarDate> parseDate(const std::string& text) {
    // Only exactly YYYY-MM-DD is accepted, with the dashes at positions 4 and 7; the year must be
    // 100 to 9999.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = wholeNumber(text.substr(0, 4), 100, 9999);
    const auto month = wholeNumber(text.substr(5, 2), 1, 12);
    const auto day = wholeNumber(text.substr(8, 2), 1, 31);
    if (!year || !month || !day) return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February gains a day in leap years, so "2024-02-29" passes while "2023-02-29" and
    // "2024-02-30" return nullopt.
    const int days = kDays[*month - 1] + (*month == 2 && isLeapYear(*year) ? 1 : 0);
    if (*day > days) return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

std::optional<std::pair<int, int>> parseScreen(const std::string& text) {
    // The text is split at the first 'x': "1024x768" gives 1024 and 768, while "1024x768x2" fails
    // because "768x2" is not a whole number.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto width = wholeNumber(text.substr(0, x), 1, 100000);
    const auto height = wholeNumber(text.substr(x + 1), 1, 100000);
    if (!width || !height) return std::nullopt;
    return std::pair{*width, *height};
}

CalendarDate realToday() {
    // Today in the local time zone; tm_year counts from 1900 and tm_mon from 0, hence the +1900
    // and +1.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// -- requests

const json& field(const json& request, const char* name) {
    // A missing key throws RequestError, which handleLine turns into an error answer naming the
    // key.
    const auto it = request.find(name);
    if (it == request.end()) throw RequestError(std::string("missing \"") + name + "\"");
    return *it;
}

std::string stringField(const json& request, const char* name) {
    const json& value = field(request, name);
    if (!value.is_string()) throw RequestError(std::string("\"") + name + "\" must be a string");
    return value.get<std::string>();
}

long long integerField(const json& request, const char* name) {
    const json& value = field(request, name);
    // Integers of either sign pass; 3.0 or "3" are rejected as not whole numbers.
    if (!value.is_number_integer())
        throw RequestError(std::string("\"") + name + "\" must be a whole number");
    return value.get<long long>();
}

int intField(const json& request, const char* name, long long min, long long max) {
    const long long value = integerField(request, name);
    // The range is checked on the long long value, so the cast to int below cannot overflow.
    if (value < min || value > max) {
        throw RequestError(std::string("\"") + name + "\" must be from " + std::to_string(min) + " to " +
                           std::to_string(max));
    }
    return static_cast<int>(value);
}

// "PBox" with "index": 3 is "PBox(3)".
std::string nameWithIndex(const json& request, const char* key) {
    std::string name = stringField(request, key);
    // indexedName is applied only when the request has "index"; otherwise the plain name is used.
    if (request.contains("index")) name = indexedName(name, intField(request, "index", -32768, 32767));
    return name;
}

json controlValue(const Control& c) {
    // Every control reports its kind, visibility and position; a window returns early with just
    // its caption and windowState added.
    json value = {{"kind", controlKindName(c.kind())},
                  {"visible", c.visible()},
                  {"left", c.left()},
                  {"top", c.top()},
                  {"width", c.width()},
                  {"height", c.height()}};
    if (c.kind() == ControlKind::Window) {
        const auto& window = static_cast<const Window&>(c);
        value["caption"] = c.caption();
        value["windowState"] = static_cast<int>(window.windowState());
        return value;
    }
    value["enabled"] = c.enabled();
    value["focused"] = c.focused();
    // The back colour is written as a three-element [r, g, b] array.
    value["backColor"] = {c.backColor().r, c.backColor().g, c.backColor().b};
    value["fontSize"] = c.fontSize();
    // Each kind adds only the fields it has: text boxes their selection, lists and combos their
    // items and index, scroll bars value and max; any other kind adds its caption.
    switch (c.kind()) {
        case ControlKind::TextBox:
            value["text"] = c.text();
            value["selStart"] = c.selStart();
            value["selLength"] = c.selLength();
            break;
        case ControlKind::ComboBox:
            value["text"] = c.text();
            value["items"] = c.items();
            value["listIndex"] = c.listIndex();
            break;
        case ControlKind::ListBox:
            value["items"] = c.items();
            value["listIndex"] = c.listIndex();
            break;
        case ControlKind::ScrollBar:
            value["value"] = c.value();
            value["max"] = c.max();
            break;
        case ControlKind::OptionButton:
            value["caption"] = c.caption();
            value["value"] = c.value();
            break;
        default:
            value["caption"] = c.caption();
            break;
    }
    return value;
}

json playerValue(const HeadlessPlayer& p) {
    return {{"movie", p.movie()},     {"frame", p.CurrentFrame()},
            {"playing", p.playing()}, {"variables", p.variables()},
            {"clips", p.clips()},     {"left", p.left()},
            {"top", p.top()},         {"width", p.width()},
            {"height", p.height()}};
}

char32_t characterOf(const json& request) {
    // "char" may be a code point from 0 to 0x10FFFF or a string holding exactly one code point
    // after UTF-8 decoding; "ab" or "" falls through to the error.
    const json& value = field(request, "char");
    if (value.is_number_integer()) {
        const long long code = value.get<long long>();
        if (code < 0 || code > 0x10FFFF) throw RequestError("\"char\" is not a character code");
        return static_cast<char32_t>(code);
    }
    if (value.is_string()) {
        const std::u32string chars = text::toUtf32(value.get<std::string>());
        if (chars.size() == 1) return chars[0];
    }
    throw RequestError("\"char\" must be one character or its code");
}

// The fields of an event in the order a reader expects them; others follow alphabetically.
std::vector<const char*> fieldOrder(const std::string& kind) {
    // Unlisted kinds get no preferred order, so all their fields come out alphabetically, the
    // order in which json objects iterate.
    if (kind == "player") return {"name", "op", "args"};
    if (kind == "msgbox") return {"text", "title", "buttons", "icon", "default", "answer"};
    if (kind == "shell") return {"file", "verb", "show"};
    if (kind == "copy") return {"file", "copy"};
    if (kind == "sendkeys") return {"keys", "wait"};
    if (kind == "menu") return {"items", "chosen"};
    return {};
}

}  // namespace

// ---------------------------------------------------------------- command line

DriverCommandLine parseDriverArgs(const std::vector<std::string>& args, const std::string& programDir,
                                  CalendarDate today) {
    // Parsing returns at the first --help, --version or error, so a bad option before --help
    // reports usage instead of help.
    DriverCommandLine line;
    DriverOptions& options = line.options;
    options.today = today;
    auto usage = [&line](std::string error) {
        line.action = DriverCommandLine::Action::Usage;
        line.error = std::move(error);
        return line;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasValue = false;
        // Only "--" options are split at '=': "--ppi=96" gives arg "--ppi" and value "96"; "-x=1"
        // stays whole.
        if (const std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        // Without an '=' value the next argument is taken and i advanced, so in "--ppi 96" the
        // "96" is not read again as the folder.
        auto takeValue = [&]() -> std::optional<std::string> {
            if (hasValue) return value;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        if (arg == "--help" || arg == "-h") {
            line.action = DriverCommandLine::Action::Help;
            return line;
        }
        if (arg == "--version") {
            line.action = DriverCommandLine::Action::Version;
            return line;
        }
        // --headless is accepted and ignored.
        if (arg == "--headless") continue;
        if (arg == "--screen") {
            const auto text = takeValue();
            const auto size = text ? parseScreen(*text) : std::nullopt;
            if (!size) return usage("--screen needs WIDTHxHEIGHT in pixels, such as 1024x768");
            options.screen.widthPixels = size->first;
            options.screen.heightPixels = size->second;
        } else if (arg == "--ppi") {
            const auto text = takeValue();
            const auto ppi = text ? wholeNumber(*text, 1, 10000) : std::nullopt;
            if (!ppi) return usage("--ppi needs a whole number of pixels per inch, such as 96");
            options.screen.pixelsPerInch = *ppi;
        } else if (arg == "--today") {
            const auto text = takeValue();
            const auto date = text ? parseDate(*text) : std::nullopt;
            if (!date) return usage("--today needs a date written YYYY-MM-DD");
            options.today = *date;
        } else if (arg == "--running" && !hasValue) {
            options.otherCopyRunning = true;
        } else if (arg == "--decimal-comma" && !hasValue) {
            options.settings.numbers.decimalSeparator = ",";
            options.settings.numbers.groupingSeparator = ".";
        } else if (arg == "--us-dates" && !hasValue) {
            options.settings.shortDatePattern = "M/d/yyyy";
            options.settings.longDatePattern = "MMMM d, yyyy";
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usage("unknown option " + args[i]);
        } else if (!options.installDir.empty()) {
            return usage("more than one installation folder given: " + arg);
        } else {
            options.installDir = arg;
        }
    }
    // With no folder given, the program's own folder is used.
    if (options.installDir.empty()) options.installDir = programDir;
    return line;
}

std::string driverUsage(const std::string& program) {
    return "Usage: " + program +
           " --headless [OPTIONS] INSTALL_DIR\n"
           "Runs the program without a screen, reading one JSON request per line on standard input\n"
           "and writing the events and answers as JSON lines on standard output.\n"
           "\n"
           "  --screen WxH       screen size in pixels (default 800x600)\n"
           "  --ppi N            screen pixels per inch (default 96)\n"
           "  --today YYYY-MM-DD the date the program takes for today (default the real date)\n"
           "  --running          another copy of the program is already running\n"
           "  --decimal-comma    the user writes decimals with a comma\n"
           "  --us-dates         the user writes dates month first\n"
           "  --help, --version\n";
}

// ---------------------------------------------------------------- session

Session::Session(HeadlessPlatform& platform, App& app) : platform_(platform), app_(app) {}

bool Session::programEnded() const {
    // The run has ended when the app set its flag or when the platform reports the program ended.
    return app_.ended || platform_.programEnded();
}

std::vector<ordered_json> Session::takeEvents() {
    // Draining the log means each event is reported once; non-object data contributes nothing
    // beyond the "event" kind.
    std::vector<ordered_json> lines;
    for (Event& e : platform_.log().take()) {
        ordered_json line = {{"event", e.kind}};
        if (e.data.is_object()) {
            // Fields named in fieldOrder come first in that order, then the rest; ordered_json
            // keeps insertion order when dumped.
            for (const char* key : fieldOrder(e.kind)) {
                if (e.data.contains(key)) line[key] = ordered_json(e.data[key]);
            }
            for (auto& [key, value] : e.data.items()) {
                if (!line.contains(key)) line[key] = ordered_json(value);
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<ordered_json> Session::handleLine(const std::string& line) {
    ordered_json answer;
    try {
        // parse_error must be caught before std::exception, which it derives from, to answer "not
        // JSON" instead of the parser's message.
        const json request = json::parse(line);
        if (!request.is_object()) throw RequestError("a request is a JSON object");
        const json value = handle(request);
        answer = {{"ok", true}};
        // Action requests return nullptr, so their answer is just {"ok": true}.
        if (!value.is_null()) answer["value"] = ordered_json(value);
    } catch (const json::parse_error&) {
        answer = {{"ok", false}, {"error", "not JSON"}};
    } catch (const std::exception& error) {
        answer = {{"ok", false}, {"error", error.what()}};
    }
    // Events are taken after the try, so even a failed request reports the calls it made before
    // throwing, ahead of its answer.
    std::vector<ordered_json> out = takeEvents();
    out.push_back(std::move(answer));
    return out;
}

json Session::handle(const json& request) {
    // A missing or non-string "do" leaves what empty, which falls through to the final "a request
    // needs" error.
    const std::string what = request.contains("do") && request["do"].is_string()
                                 ? request["do"].get<std::string>()
                                 : std::string();
    Form1& form = app_.form1;
    Window& taWindow = app_.techAss.window();

    // Form1's window is searched first, so a name present in both windows resolves to Form1's
    // control.
    auto findControl = [&](const std::string& name) -> Control& {
        if (Control* c = form.window.find(name)) return *c;
        if (Control* c = taWindow.find(name)) return *c;
        throw RequestError("no control named " + name);
    };
    auto findPlayer = [&](const std::string& name) -> HeadlessPlayer& {
        // The form's own player list decides whether the name exists; the platform then supplies
        // the HeadlessPlayer of that name.
        if (!form.findPlayer(name)) throw RequestError("no player named " + name);
        return *platform_.player(name);
    };
    auto findWindow = [&](const std::string& name) -> Window& {
        if (name == form.window.name()) return form.window;
        if (name == taWindow.name()) return taWindow;
        throw RequestError("no window named " + name + " (Form1 or TechAss)");
    };
    // The control of that window that has the focus; the window itself when none has.
    auto focusedIn = [&](Window& window) -> Control& {
        // Keys go to the focused control only when it belongs to the named window; otherwise the
        // window itself receives them.
        Control* focused = app_.focus.focusedControl();
        return focused && focused->window() == &window ? *focused : window;
    };

    if (what == "fscommand") {
        HeadlessPlayer& player = findPlayer(nameWithIndex(request, "player"));
        const std::string command = stringField(request, "command");
        const std::string args = request.contains("args") ? stringField(request, "args") : std::string();
        // A player without an FSCommand handler ignores the command.
        if (player.onFSCommand) player.onFSCommand(command, args);
        return nullptr;
    }
    if (what == "keydown") {
        const int code = intField(request, "code", 0, 255);
        // Key codes are limited to 0 to 255.
        focusedIn(findWindow(stringField(request, "window"))).userKeyDown(code);
        return nullptr;
    }
    if (what == "keypress") {
        const char32_t c = characterOf(request);
        // With "control" the named control receives the character; otherwise the focused control
        // of "window".
        Control& target = request.contains("control") ? findControl(nameWithIndex(request, "control"))
                                                      : focusedIn(findWindow(stringField(request, "window")));
        target.userTypeChar(c);
        return nullptr;
    }
    if (what == "type") {
        Control& target = findControl(nameWithIndex(request, "control"));
        // Each code point is typed separately, so per-character handlers run once per character.
        for (char32_t c : text::toUtf32(stringField(request, "text"))) target.userTypeChar(c);
        return nullptr;
    }
    if (what == "set") {
        findControl(nameWithIndex(request, "control")).userSetText(stringField(request, "text"));
        return nullptr;
    }
    if (what == "click") {
        findControl(nameWithIndex(request, "control")).userClick();
        return nullptr;
    }
    if (what == "dblclick") {
        findControl(nameWithIndex(request, "control")).userDblClick();
        return nullptr;
    }
    if (what == "select") {
        Control& list = findControl(stringField(request, "control"));
        // Index -1 passes the range check and is never at or above the count, so it always reaches
        // userSelect.
        const int index = intField(request, "index", -1, 32767);
        if (index >= list.listCount())
            throw RequestError(list.name() + " has no item " + std::to_string(index));
        list.userSelect(index);
        return nullptr;
    }
    if (what == "focus") {
        const std::string name = nameWithIndex(request, "control");
        MoviePlayer* player = form.findPlayer(name);
        // A player name wins over a control name; control stays null only when player is set.
        Control* control = player ? nullptr : &findControl(name);
        // The player that had the focus loses it first.
        const std::string before = app_.focus.focusedName();
        // A player can hold the focus only when no control does, so the previous player is looked
        // up by the focused name in that case alone.
        MoviePlayer* previous = app_.focus.focusedControl() ? nullptr : form.findPlayer(before);
        // A player refocused onto itself gets no lost-focus call.
        if (previous && previous != player && previous->onLostFocus) previous->onLostFocus();
        if (player) {
            app_.focus.moveToPlayer(name);
            if (player->onGotFocus) player->onGotFocus();
        } else if (control->kind() == ControlKind::Window) {
            app_.focus.moveToWindow(static_cast<Window&>(*control));
        } else {
            control->userFocus();
        }
        return nullptr;
    }
    if (what == "frame") {
        findPlayer(nameWithIndex(request, "player")).playedTo(integerField(request, "frame"));
        return nullptr;
    }
    if (what == "mouse") {
        platform_.mouseMessage(static_cast<long>(integerField(request, "message")));
        return nullptr;
    }
    if (what == "window") {
        platform_.openOutsideWindow(stringField(request, "title"));
        return nullptr;
    }
    if (what == "closewindow") {
        platform_.closeOutsideWindow(stringField(request, "title"));
        return nullptr;
    }
    if (what == "close") {
        Window& window = findWindow(stringField(request, "window"));
        // Form1 may be closed even when hidden; any other window must be open.
        if (&window != &form.window && !window.visible()) throw RequestError(window.name() + " is not open");
        window.userClose();
        return nullptr;
    }
    if (what == "answer") {
        // Choice order: "button", then a string "menu", then an integer "menu" from -1 to 1000;
        // with neither key intField reports "menu" missing.
        if (request.contains("button")) {
            const auto answer = answerFromString(stringField(request, "button"));
            if (!answer) throw RequestError("\"button\" must be ok, cancel, yes or no");
            platform_.queueAnswer(*answer);
        } else if (request.contains("menu") && request["menu"].is_string()) {
            platform_.queueMenuChoice(request["menu"].get<std::string>());
        } else {
            platform_.queueMenuChoice(intField(request, "menu", -1, 1000));
        }
        return nullptr;
    }
    if (what == "advance") {
        // At most one day: 24 x 3600 x 1000 = 86,400,000 ms, which fits an int.
        platform_.clock().advance(intField(request, "ms", 0, 24 * 3600 * 1000));
        return nullptr;
    }
    if (what == "get") {
        // The first key present wins in the order focus, control, player, state.
        if (request.contains("focus")) return app_.focus.focusedName();
        if (request.contains("control")) return controlValue(findControl(nameWithIndex(request, "control")));
        if (request.contains("player")) return playerValue(findPlayer(nameWithIndex(request, "player")));
        if (request.contains("state")) {
            const std::string name = stringField(request, "state");
            if (auto value = stateValue(app_.state, app_.techAss.state(), name)) return *value;
            throw RequestError("no state variable named " + name);
        }
        throw RequestError("get needs \"control\", \"player\", \"state\" or \"focus\"");
    }
    throw RequestError(what.empty() ? "a request needs \"do\"" : "unknown request " + what);
}

// ---------------------------------------------------------------- the program

int runDriver(const std::vector<std::string>& args, const std::string& programDir, std::istream& in,
              std::ostream& out, std::ostream& err) {
    const DriverCommandLine line = parseDriverArgs(args, programDir, realToday());
    // Help and version exit 0, a usage error exits 2 after printing the message and the usage.
    switch (line.action) {
        case DriverCommandLine::Action::Help:
            out << driverUsage("partvane");
            return 0;
        case DriverCommandLine::Action::Version:
            out << "partvane " << PV_VERSION << "\n";
            return 0;
        case DriverCommandLine::Action::Usage:
            err << "partvane: " << line.error << "\n" << driverUsage("partvane");
            return 2;
        case DriverCommandLine::Action::Run:
            break;
    }

    const DriverOptions& options = line.options;
    HeadlessPlatform platform;
    // The platform is configured before App is built from its ports, so start-up already sees the
    // chosen screen, date and settings.
    platform.screenMetrics = options.screen;
    platform.todayDate = options.today;
    platform.otherCopyRunning = options.otherCopyRunning;
    platform.settings = options.settings;
    App app(platform.ports());
    // Wiring happens before Main so the handlers exist for start-up's events.
    wireMainWindow(app);
    Session session(platform, app);

    const StartResult started = Main(app, options.installDir);
    if (started.status == StartStatus::Failed) {
        // A failed start prints the error's message when one exists and exits with the code the
        // result gives.
        err << "partvane: " << (started.error ? started.error->message() : std::string("start-up failed"))
            << "\n";
        return started.exitCode();
    }
    if (started.status == StartStatus::Ended) {
        // The refusal of a second copy is what the session shows.
        for (const ordered_json& event : session.takeEvents()) out << event.dump() << "\n";
        out.flush();
        return 0;
    }
    platform.helpFile = app.helpFile;
    // Clearing after start-up keeps the first request's events to its own effects.
    platform.log().clear();  // the load's own calls are not a request's effects

    std::string request;
    while (std::getline(in, request)) {
        // A trailing CR is dropped so CRLF input parses; blank or whitespace-only lines are
        // skipped with no answer.
        if (!request.empty() && request.back() == '\r') request.pop_back();
        if (request.find_first_not_of(" \t") == std::string::npos) continue;
        for (const ordered_json& outputLine : session.handleLine(request)) {
            // The replace handler writes invalid UTF-8 in a value as U+FFFD instead of throwing
            // during dump.
            out << outputLine.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << "\n";
        }
        out.flush();
        // Once the program has ended no further request is read, even if input remains.
        if (session.programEnded()) return 0;
    }
    return 0;
}

}  // namespace pv::headless
