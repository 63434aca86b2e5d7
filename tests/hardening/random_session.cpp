/*
 * Draws random steps for a headless session of the program, applies them and checks the program
 * afterwards. Session::step picks a step through nextStep, which weighs commands from the movies,
 * user actions on controls and desktop events at 55, 30 and 15 in 100, takes a fingerprint of the
 * enquiry rows, runs the step through apply with a callback that records figures and checks
 * invariants, and then reads the event log for message boxes, shell opens and pastes. A step then
 * fails on a shell target outside the resources folder, on too much processor time, on an
 * unexpected end, on a broken invariant or on an enquiry change the step's word does not allow.
 * Every random decision goes through a Choices object, and describe turns a step into one line of
 * text.
 */
#include "hardening/random_session.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <new>
#include <string_view>
#include <vector>

#include "wiring/form_load.h"

namespace pv::hardening {

namespace {

using Kind = Step::Kind;

// A player's name, the words its movie sends and a weight: commandStep picks a player with chance
// weight over the sum of all weights, which is 71 here, so flashy comes 14 times in 71.
struct PlayerWords {
    const char* player;
    std::vector<std::string> words;
    int weight;
};

// Every player with the words its movie sends.
const std::vector<PlayerWords>& playerWords() {
    static const std::vector<PlayerWords> players = {
        {"flashy",
         {"osm_clear",       "osm_update",  "osm_history",   "osm_back",  "osm_forward",
          "osm_help",        "osm_tech",    "osm_wizard",    "osm_frame", "osm_hidemat",
          "osm_togglefalse", "osm_showmat", "osm_togglemat", "osm_quit",  "osm_load",
          "osm_min",         "osm_search",  "osm_enquiry",   "osm_feed",  "osm_addpart"},
         14},
        {"MainFlash", {"material", "osm_load", "osm_frame", "osm_newmat"}, 14},
        {"botflash", {"osm_web", "osm_printtoggle", "osm_print", "osm_repos", "osm_newmat"}, 5},
        {"flashy2", {"osm_addpart", "osm_view", "osm_standard", "osm_text", "osm_hide"}, 5},
        {"flashy3", {"osm_hide", "osm_anything"}, 1},
        {"swfHistory", {"osm_hide"}, 2},
        {"AddFlash", {"osm_enquiry", "osm_hide", "osm_addpart", "osm_whereto"}, 10},
        {"EnqFlash",
         {"osm_hide", "osm_amend", "osm_delete", "osm_preemail", "osm_print", "osm_clear", "osm_preexcel",
          "osm_excel"},
         8},
        {"feedFlash", {"osm_hide", "osm_preemail", "osm_print"}, 3},
        {"PreExcelFlash",
         {"osm_hide", "osm_excel", "osm_cancel", "osm_email", "osm_emailfeedback", "osm_giveupexcel",
          "osm_updatenow"},
         4},
        {"PBox", {"osm_size", "osm_hidemat", "osm_frame", "osm_load"}, 4},
        {"FlashPrint", {"osm_print", "osm_hide"}, 1},
    };
    return players;
}

// Words that no player knows, or that a player knows in another case or with blanks.
const std::vector<std::string> kStrangeWords = {"",          "OSM_LOAD",   "Material",
                                                "osm_load ", " osm_back",  "osm_",
                                                "osm_nope",  "material\n", std::string("osm\0load", 8),
                                                "FSCommand", "\xff\xfeosm"};

// Words that end the program; commandStep keeps them one time in 50, and Session::step accepts an
// end just after one of them or after CloseMainWindow.
const std::vector<std::string> kEndingWords = {"osm_quit", "osm_updatenow"};

// options must not be empty: below(0) returns 0 and index 0 would then be used.
std::string pick(Choices& c, const std::vector<std::string>& options) {
    return options[c.below(options.size())];
}

// A text that stands for a number: in range, at the edges of every range the program knows, or
// not a number at all.
std::string numberArgument(Choices& c, const AppState& state) {
    // Four equal branches: a record number, a small count, an edge value or a text that is no
    // plain number.
    switch (c.below(4)) {
        case 0:
            // 0 to CatCount inclusive: with CatCount 50, below(51) gives 0..50.
            return std::to_string(c.below(static_cast<std::size_t>(state.CatCount) + 1));
        case 1:
            return std::to_string(1 + c.below(60));
        case 2: {
            const int count = state.CatCount;
            // Both sides of CatCount and of the common integer widths, plus a number with leading
            // zeros.
            return pick(c, {"0", "1", "15", "16", std::to_string(count), std::to_string(count + 1), "1000",
                            "1001", "-1", "-2", "32767", "32768", "-32768", "-32769", "2147483647",
                            "2147483648", "-2147483649", "99999999999999999999", "00000000000000000003"});
        }
        default:
            // Texts that some parsers read as numbers and others do not: blanks, separators,
            // signs, prefixes, exponents and raw multi-byte sequences; the NUL case gives the
            // length 3 explicitly so the NUL and the 4 stay in the string.
            return pick(c, {"",
                            " ",
                            " 3 ",
                            "\t7\t",
                            "3.5",
                            "3,5",
                            "+3",
                            "--3",
                            "0x10",
                            "1e3",
                            "3abc",
                            "abc",
                            "\xd9\xa3",
                            "\xef\xbc\x93",
                            "NaN",
                            "inf",
                            "-0",
                            "1 2",
                            std::string("3\0"
                                        "4",
                                        3),
                            "9999999999999999999999999999999999999999"});
    }
}

std::string longText(Choices& c) {
    // Half the time 4096 bytes, otherwise the longest text Choices allows.
    const std::size_t length = c.below(2) ? 4096 : c.longestText;
    // The literal holds seven bytes besides its terminator, so below(7) picks one of them and the
    // text repeats that single byte.
    return std::string(length, "A9,| \"\xc3"[c.below(7)]);
}

// Any argument a movie could send: numbers, materials, file names, texts long and short,
// invalid UTF-8 and raw bytes.
std::string argument(Choices& c, const AppState& state) {
    // Ten equal branches: three give numbers, one materials, one file names, two random bytes, one
    // a rare long text, one search texts and the last an empty string.
    switch (c.below(10)) {
        case 0:
        case 1:
        case 2:
            return numberArgument(c, state);
        case 3:
            return pick(c, {"Steel,Zinc", "Stainless steel A2,Plain", "Brass,", ",Any", "Steel", ",", ",,,",
                            "St\xc2\xa9"
                            "el,Zinc",
                            "\xff,\xfe", "Nylon, Natural, extra"});
        case 4:
            // File names that stay in a folder, step above it, are absolute, carry a drive or
            // network prefix, hold a NUL (built with explicit lengths so the bytes after it are
            // kept) or carry shell and URL syntax.
            return pick(c, {"guide.pdf",
                            "wizard.exe",
                            "sub/file.txt",
                            "../krf.ini",
                            "../../../../etc/passwd",
                            "/etc/passwd",
                            "..",
                            ".",
                            "./",
                            "a/./b",
                            "sub/../../krf.ini",
                            "C:\\boot.ini",
                            "..\\..\\krf.ini",
                            "\\\\server\\share\\x",
                            "resources/../../x",
                            "x/",
                            std::string("a\0/../../x", 10),
                            std::string("..\0", 3),
                            "~/x",
                            "$HOME/x",
                            "`id`",
                            "a;rm -rf x",
                            "a b c.txt",
                            "%2e%2e/krf.ini",
                            "file:///etc/passwd"});
        case 5:
            return c.bytes(32);
        case 6:
            return c.bytes(400);
        case 7:
            // A long text one time in 20 of this branch, otherwise the empty string.
            return c.below(20) == 0 ? longText(c) : "";
        case 8:
            return pick(c, {"PGOOCL", "pgoocl", "M 933-8", "bolts", "NUTSERTS", "T--BOLT", "hex  bolt ",
                            "nylon\xc2\xa9", "Enter search criteria here . . . . ", "DIN 931", "\xe2\x80\x8b",
                            "\xf0\x9f\x94\xa9"});
        default:
            return std::string();
    }
}

// A character as the keyboard or an input method could deliver it, sometimes not a character.
long long typedCharacter(Choices& c) {
    static const std::array<long long, 28> characters = {
        '0', '1', '5', '9', '.', ',',  '+',    '-',     '*', '/',    '=',    '%',      8,          13,
        27,  9,   'a', 'Z', ' ', 0xA9, 0x20AC, 0x1F529, 0,   0xD800, 0xDFFF, 0x110000, 0x7FFFFFFF, 0xFFFE};
    // One time in four any value below 0x110000; otherwise a value from the table, some of which
    // no character has.
    if (c.below(4) == 0) return static_cast<long long>(c.below(0x110000));
    return characters[c.below(characters.size())];
}

long long keyCode(Choices& c) {
    static const std::array<long long, 16> keys = {13, 27, 8,  9, 46, 112,   113, 37,
                                                   38, 39, 40, 0, -1, 65535, 116, 65};
    // One time in eight any value from -1000 to 68999: below(70000) gives 0..69999, less 1000.
    if (c.below(8) == 0) return static_cast<long long>(c.below(70000)) - 1000;
    return keys[c.below(keys.size())];
}

std::string typedText(Choices& c) {
    switch (c.below(6)) {
        case 0:
            return pick(c, {"100",
                            "M8 x 30",
                            "Hex bolt",
                            "Steel",
                            "Zinc",
                            "0",
                            "-5",
                            "1e308",
                            "3.14159",
                            "29/02/2023",
                            "31/12/9999",
                            "01/01/0001",
                            "99/99/99",
                            "12.5",
                            "1,000.25",
                            "",
                            "-1e308",
                            "1e-320",
                            "32767",
                            "-32768",
                            "99999999999999999999",
                            ".",
                            "-",
                            "1.2.3",
                            "\xef\xbc\x95",
                            "0x1A",
                            "nan",
                            "Infinity"});
        case 1:
            // A default AppState, so the CatCount edges are those of a state never loaded.
            return numberArgument(c, AppState{});
        case 2:
            return c.bytes(16);
        case 3:
            return c.bytes(300);
        case 4:
            // One time in 20 a long text, otherwise a single letter.
            return c.below(20) == 0 ? longText(c) : "x";
        default:
            return pick(c, {"PGOOCL", "bolt", "M 933-8", "nut nut", "\xc3\x28", "\xed\xa0\x80",
                            "\xf4\x90\x80\x80", "a\r\nb", "\t"});
    }
}

// Titles for OpenWindow and CloseWindow steps, the empty title among them.
const std::vector<std::string> kWindowTitles = {"Enquiry from Partvane - Message",
                                                "ENQUIRY FROM PARTVANE",
                                                "krenq.xls - Spreadsheet",
                                                "Feedback on Partvane - Message",
                                                "Partvane",
                                                "Technical Assistant",
                                                "",
                                                "Unrelated window"};

// control is null when the chosen window has no controls; inTechAss tells findControl which window
// to search when the step is applied.
struct ControlChoice {
    Control* control = nullptr;
    bool inTechAss = false;
};

// The boxes and lists where typing and choosing does most: the part entry, the amend boxes, the
// searches, the history, the feedback form and the enquiry table.
const std::vector<std::string> kBusyControls = {
    "PartQtyBox", "PartSizeBox", "PartDescBox", "PartMatlBox", "PartFinishBox", "SelQtyBox",
    "SelSizeBox", "SelDescBox",  "SelMatlBox",  "SelFinBox",   "TextInputBox",  "StandardInputBox",
    "List1",      "List2",       "EnqQtyList",  "EnqDescList", "EnqFinList",    "VScroll1",
    "txtFeed1",   "txtFeed2",    "txtQty",      "optCopy1(0)", "optCopy1(1)"};

// The same in the Technical Assistant: its function list, the conversion boxes and lists, the
// decimal places, the date lists and the calculator keys.
const std::vector<std::string> kBusyTechAssControls = {
    "Combo1",      "Combo2",       "TAConvTB(0)",  "TAConvTB(1)",  "TAConvTB(2)",   "TAConvTB(3)",
    "TAConvTB(5)", "TAConvOpt(0)", "TAConvOpt(3)", "TAConvOpt(5)", "TAConvDrop(0)", "TAConvDrop(1)",
    "TADay",       "TAMonth",      "TAYear",       "TAAddDays",    "TAAddWeeks",    "Command1",
    "Number(7)",   "Operator(0)",  "Operator(4)",  "DPlace",       "Percent",       "Cancel"};

// A control of one of the windows; mostly one that the user can reach.
ControlChoice pickControl(Choices& c, testing::TestApp& t) {
    // One time in three a busy control is tried by name, and within that one time in three in the
    // Technical Assistant when it is loaded; a name the window lacks falls through to the general
    // choice below.
    if (c.below(3) == 0) {
        if (c.below(3) == 0 && t->techAss.loaded()) {
            if (Control* busy = t->techAss.window().find(pick(c, kBusyTechAssControls))) return {busy, true};
        } else if (Control* busy = t->form1.window.find(pick(c, kBusyControls))) {
            return {busy, false};
        }
    }
    // Otherwise the Technical Assistant window one time in four when it is loaded, the main form
    // else.
    const bool techAss = t->techAss.loaded() && c.below(4) == 0;
    Window& window = techAss ? t->techAss.window() : t->form1.window;
    const std::vector<Control*>& all = window.controls();
    if (all.empty()) return {};
    // Nine times in ten only controls shown and enabled count; when none are, every control of the
    // window does.
    const bool reachableOnly = c.below(10) != 0;
    std::vector<Control*> reachable;
    if (reachableOnly) {
        for (Control* control : all) {
            if (control->shownOnScreen() && control->enabled()) reachable.push_back(control);
        }
    }
    const std::vector<Control*>& from = reachableOnly && !reachable.empty() ? reachable : all;
    return {from[c.below(from.size())], techAss};
}

// The control is found again by name when the step is applied, so a step whose control has gone
// gives null and apply does nothing.
Control* findControl(testing::TestApp& t, const Step& step) {
    Window& window = step.inTechAss ? t->techAss.window() : t->form1.window;
    return window.find(step.target);
}

Step commandStep(Choices& c, testing::TestApp& t) {
    const std::vector<PlayerWords>& players = playerWords();
    int total = 0;
    for (const PlayerWords& p : players) total += p.weight;
    // A roll below the sum of weights, reduced by each weight until it falls under one: roll 30
    // passes flashy (14, leaving 16) and MainFlash (14, leaving 2) and stops at botflash, weight
    // 5.
    int roll = static_cast<int>(c.below(static_cast<std::size_t>(total)));
    const PlayerWords* chosen = &players.front();
    for (const PlayerWords& p : players) {
        if (roll < p.weight) {
            chosen = &p;
            break;
        }
        roll -= p.weight;
    }
    Step step;
    step.kind = Kind::Command;
    step.target = chosen->player;
    if (step.target == "PBox") {
        // PBox stands for several numbered panels; one of kMaterialPanels is picked, counting from
        // 1.
        step.target = indexedName("PBox", 1 + static_cast<int>(c.below(kMaterialPanels)));
    }
    // 15 in 20 a word of the chosen player, 3 in 20 a word of any player (the same one possibly),
    // 2 in 20 a strange word.
    const std::size_t source = c.below(20);
    if (source < 15) {
        step.word = pick(c, chosen->words);
    } else if (source < 18) {
        const PlayerWords& other = players[c.below(players.size())];  // a word of another player
        step.word = pick(c, other.words);
    } else {
        step.word = pick(c, kStrangeWords);
    }
    // The program's end is rare, so that a session grows long histories and full enquiries.
    if (std::find(kEndingWords.begin(), kEndingWords.end(), step.word) != kEndingWords.end() &&
        c.below(50) != 0) {
        step.word = "osm_hide";
    }
    // The argument reads the current state, so the number cases follow the loaded CatCount.
    step.text = argument(c, t.state());
    return step;
}

Step controlStep(Choices& c, testing::TestApp& t) {
    const ControlChoice chosen = pickControl(c, t);
    Step step;
    // No control means a default Step with nothing but its default kind.
    if (!chosen.control) return step;
    step.target = chosen.control->name();
    step.inTechAss = chosen.inTechAss;
    const ControlKind kind = chosen.control->kind();
    const bool list = kind == ControlKind::ListBox || kind == ControlKind::ComboBox;
    // Eight branches: six fixed actions, and two whose action depends on the kind of control.
    switch (c.below(8)) {
        case 0:
            step.kind = Kind::KeyDown;
            step.number = keyCode(c);
            break;
        case 1:
            step.kind = Kind::TypeChar;
            step.number = typedCharacter(c);
            break;
        case 2:
            step.kind = Kind::TypeText;
            step.text = typedText(c);
            break;
        case 3:
            step.kind = Kind::Click;
            break;
        case 4:
            step.kind = Kind::DblClick;
            break;
        case 5:
            step.kind = Kind::Focus;
            break;
        default:
            if (kind == ControlKind::ScrollBar) {
                step.kind = Kind::ScrollValue;
                const int max = chosen.control->max();
                // One time in eight anywhere from -35000 to 34999; otherwise -1 to max+1,
                // below(max+3) less 1, so max 10 gives -1..11. A negative max counts as 0.
                step.number =
                    c.below(8) == 0
                        ? static_cast<long long>(c.below(70000)) - 35000
                        : static_cast<long long>(c.below(static_cast<std::size_t>(std::max(0, max)) + 3)) - 1;
            } else if (list || c.below(4) == 0) {
                step.kind = Kind::Select;
                // An index from -2 to listCount+1: with 3 items, below(7)-2 gives -2..4, one step
                // past each end and one more.
                step.number = static_cast<long long>(
                                  c.below(static_cast<std::size_t>(chosen.control->listCount()) + 4)) -
                              2;
            } else {
                step.kind = Kind::TypeChar;
                step.number = typedCharacter(c);
            }
    }
    return step;
}

Step desktopStep(Choices& c, testing::TestApp& t, int longestVisit) {
    Step step;
    switch (c.below(10)) {
        case 0:
        case 1:
            step.kind = Kind::Answer;
            // 0 to 3; apply keeps the two low bits when it queues the answer.
            step.number = static_cast<long long>(c.below(4));
            break;
        case 2:
            step.kind = Kind::MenuChoice;
            // -1 to 2.
            step.number = static_cast<long long>(c.below(4)) - 1;
            break;
        case 3:
            step.kind = Kind::Mouse;
            // A value from the table; 517 appears twice, so it comes twice as often.
            step.number = std::array<long long, 7>{512, 513, 514, 516, 517, 517, 0}[c.below(7)];
            break;
        case 4:
            step.kind = Kind::OpenWindow;
            step.text = c.below(5) == 0 ? c.bytes(40) : pick(c, kWindowTitles);
            break;
        case 5:
            step.kind = Kind::CloseWindow;
            step.text = pick(c, kWindowTitles);
            break;
        case 6: {
            step.kind = Kind::PlayedTo;
            step.target =
                c.below(2) ? "MainFlash" : pick(c, {"flashy", "botflash", "PreExcelFlash", "AddFlash"});
            step.number = std::array<long long, 11>{
                0, 1, 2, 3, 10, 46, -5, 2147483647, -2147483648, INT64_MAX, INT64_MIN}[c.below(11)];
            break;
        }
        case 7:
            // When the Technical Assistant is loaded it is closed half the time, otherwise time
            // passes.
            step.kind = t->techAss.loaded() && c.below(2) ? Kind::CloseTechAss : Kind::Advance;
            break;
        case 8:
            // The main window is closed one time in 400 of this branch, so a session runs long
            // before it ends.
            step.kind = c.below(400) == 0 ? Kind::CloseMainWindow : Kind::Advance;
            break;
        default:
            step.kind = Kind::Advance;
            break;
    }
    // One desktop step in ten becomes a visit of many pages or parts, whatever kind was chosen
    // above.
    if (c.below(10) == 0) {
        // Long visits, so that the history and the enquiry reach their limits.
        step.kind = c.below(2) ? Kind::Browse : Kind::AddParts;
        step.target.clear();
        // One time in four up to longestVisit actions, otherwise up to min(20, longestVisit);
        // below(0) returns 0, so the count is at least 1.
        step.number = static_cast<long long>(
            1 +
            c.below(static_cast<std::size_t>(c.below(4) == 0 ? longestVisit : std::min(20, longestVisit))));
    }
    if (step.kind == Kind::Advance) {
        // The amount of time is drawn from a table in which 1000 appears twice.
        step.number = std::array<long long, 10>{0, 1, 5, 10, 100, 250, 1000, 1000, 5000, 25000}[c.below(10)];
    }
    return step;
}

// Quotes the text for a message: backslash and quote get a backslash, other control and non-ASCII
// bytes become \x and two hex digits, and past 120 bytes the rest is given as a count, so a
// 200-byte text shows 120 bytes then "...(200 bytes)".
std::string escaped(std::string_view text) {
    constexpr std::size_t kShown = 120;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\\' || byte == '"') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte < 0x20 || byte >= 0x7f) {
            char hex[5];
            // The buffer of 5 holds the four characters of \xNN and the terminator.
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += static_cast<char>(byte);
        }
    }
    if (text.size() > kShown) out += "...(" + std::to_string(text.size()) + " bytes)";
    return "\"" + out + "\"";
}

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Command:
            return "command";
        case Kind::KeyDown:
            return "keydown";
        case Kind::TypeChar:
            return "typechar";
        case Kind::TypeText:
            return "typetext";
        case Kind::Click:
            return "click";
        case Kind::DblClick:
            return "dblclick";
        case Kind::Select:
            return "select";
        case Kind::Focus:
            return "focus";
        case Kind::ScrollValue:
            return "scroll";
        case Kind::Answer:
            return "answer";
        case Kind::MenuChoice:
            return "menu";
        case Kind::Mouse:
            return "mouse";
        case Kind::Advance:
            return "advance";
        case Kind::OpenWindow:
            return "openwindow";
        case Kind::CloseWindow:
            return "closewindow";
        case Kind::PlayedTo:
            return "playedto";
        case Kind::CloseTechAss:
            return "closetechass";
        case Kind::CloseMainWindow:
            return "closemain";
        case Kind::Browse:
            return "browse";
        case Kind::AddParts:
            return "addparts";
    }
    // Reached with a value outside the listed kinds.
    return "?";
}

bool isList(const Control& control) {
    return control.kind() == ControlKind::ListBox || control.kind() == ControlKind::ComboBox;
}

std::string checkList(const Control& control) {
    // -1 stands for no selection; the valid range is -1 to count-1, and a negative count is taken
    // as 0, leaving -1 alone.
    if (control.listIndex() < -1 || control.listIndex() >= std::max(control.listCount(), 0)) {
        return control.name() + " selects item " + std::to_string(control.listIndex()) + " of " +
               std::to_string(control.listCount());
    }
    return {};
}

std::string inRange(const char* name, long long value, long long low, long long high) {
    // Bounds are inclusive; an empty string means the value passes.
    if (value >= low && value <= high) return {};
    return std::string(name) + " is " + std::to_string(value) + ", outside " + std::to_string(low) + ".." +
           std::to_string(high);
}

// A file of the installation handed to the shell must lie in its resources folder, links followed,
// and reach the opener whole.
std::string leavesResources(const std::string& appDir, const std::string& target) {
    // A NUL fails before the prefix test, so a name outside the installation with a NUL still
    // fails.
    if (target.find('\0') != std::string::npos)
        return "the shell was given a name with a NUL: " + escaped(target);
    // Names outside the installation, such as the help file or web addresses, are not judged here.
    if (appDir.empty() || target.rfind(appDir + "/", 0) != 0) return {};
    std::error_code ec;
    const std::filesystem::path resources = std::filesystem::weakly_canonical(appDir + "/resources", ec);
    if (ec) return {};
    // A name the file system cannot resolve (too long, a loop of links) cannot be opened either.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, ec);
    if (ec) return {};
    const auto [inResources, inTarget] =
        std::mismatch(resources.begin(), resources.end(), resolved.begin(), resolved.end());
    // Elements are compared one by one, so resources2/x is not inside resources; with resources as
    // /a/resources, /a/resources/up/krf.ini resolves to /a/krf.ini and differs at its third
    // element.
    if (inResources == resources.end() && inTarget != resolved.end()) return {};
    return "the shell was given a file outside the resources folder: " + escaped(target);
}

}  // namespace

std::size_t RandomChoices::below(std::size_t n) {
    // n 0 gives 0 without drawing from the engine.
    if (n == 0) return 0;
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(engine_);
}

std::string RandomChoices::bytes(std::size_t maxLength) {
    // A length from 0 to maxLength inclusive, each byte then 0 to 255.
    std::string out(below(maxLength + 1), '\0');
    for (char& ch : out) ch = static_cast<char>(below(256));
    return out;
}

// One line: the kind, the target with TechAss. in front when it lives there, the quoted word of a
// command, then the text or the number the kind uses.
std::string describe(const Step& step) {
    std::string text = kindName(step.kind);
    if (!step.target.empty()) text += " " + std::string(step.inTechAss ? "TechAss." : "") + step.target;
    if (step.kind == Kind::Command) text += " " + escaped(step.word);
    if (step.kind == Kind::Browse || step.kind == Kind::AddParts)
        return text + " " + std::to_string(step.number);
    if (step.kind == Kind::Command || step.kind == Kind::TypeText || step.kind == Kind::OpenWindow ||
        step.kind == Kind::CloseWindow) {
        text += " " + escaped(step.text);
    } else if (step.kind != Kind::Click && step.kind != Kind::DblClick && step.kind != Kind::Focus &&
               step.kind != Kind::CloseTechAss && step.kind != Kind::CloseMainWindow) {
        text += " " + std::to_string(step.number);
    }
    return text;
}

// Any command to AddFlash or EnqFlash, osm_addpart to flashy or flashy2, and part visits may
// change rows; checkEnquiryChange demands every other step leave them as they were.
bool mayChangeEnquiry(const Step& step) {
    if (step.kind == Kind::AddParts) return true;
    if (step.kind != Kind::Command) return false;
    if (step.target == "AddFlash" || step.target == "EnqFlash") return true;
    return (step.target == "flashy" || step.target == "flashy2") && step.word == "osm_addpart";
}

Step nextStep(Choices& c, testing::TestApp& t, int longestVisit) {
    const std::size_t roll = c.below(100);
    // 55 in 100 commands, 30 user actions on a control, 15 desktop events.
    if (roll < 55) return commandStep(c, t);
    if (roll < 85) return controlStep(c, t);
    return desktopStep(c, t, longestVisit);
}

void apply(testing::TestApp& t, const Step& step, const std::function<void()>& afterEachAction) {
    Control* control =
        step.kind >= Kind::KeyDown && step.kind <= Kind::ScrollValue ? findControl(t, step) : nullptr;
    const auto asInt = [](long long n) {
        // Clamped to the 32-bit range first, so INT64_MAX reaches the control as 2147483647 and
        // not as a wrapped value.
        return static_cast<int>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
    };
    switch (step.kind) {
        case Kind::Command:
            t.fs(step.target, step.word, step.text);
            break;
        case Kind::KeyDown:
            if (control) control->userKeyDown(asInt(step.number));
            break;
        case Kind::TypeChar:
            if (control) control->userTypeChar(static_cast<char32_t>(step.number));
            break;
        case Kind::TypeText:
            if (control) control->userSetText(step.text);
            break;
        case Kind::Click:
            if (control) control->userClick();
            break;
        case Kind::DblClick:
            if (control) control->userDblClick();
            break;
        case Kind::Select:
            if (control) control->userSelect(asInt(step.number));
            break;
        case Kind::Focus:
            if (control) control->userFocus();
            break;
        case Kind::ScrollValue:
            if (control) control->userSetValue(asInt(step.number));
            break;
        case Kind::Answer:
            t.platform.queueAnswer(static_cast<MsgAnswer>(step.number & 3));
            break;
        case Kind::MenuChoice:
            t.platform.queueMenuChoice(asInt(step.number));
            break;
        case Kind::Mouse:
            t.platform.mouseMessage(static_cast<long>(step.number));
            break;
        case Kind::Advance:
            t.advance(step.number);
            break;
        case Kind::OpenWindow:
            t.platform.openOutsideWindow(step.text);
            break;
        case Kind::CloseWindow:
            t.platform.closeOutsideWindow(step.text);
            break;
        case Kind::PlayedTo:
            t.player(step.target).playedTo(static_cast<long>(step.number));
            break;
        case Kind::CloseTechAss:
            t->techAss.window().userClose();
            break;
        case Kind::CloseMainWindow:
            t->form1.window.userClose();
            break;
        case Kind::Browse:
            // Stops early once the program has ended; records cycle from 1 to CatCount, a count of
            // 0 taken as 1, so with CatCount 3 six pages load 1, 2, 3, 1, 2, 3.
            for (long long page = 0; page < step.number && !t->ended; ++page) {
                const int record = 1 + static_cast<int>(page % std::max(1, t.state().CatCount));
                t.fs("flashy", "osm_load", std::to_string(record));
                t.advance(10);
                t.player("MainFlash").playedTo(5 + page % 7);
                // Pages 0, 3, 6 and so on choose Brass,Plain, the others Steel,Zinc.
                t.fs("MainFlash", "material", page % 3 ? "Steel,Zinc" : "Brass,Plain");
                // In Session::step this is observe, so invariants are checked after every page and
                // not only at the end of the visit.
                if (afterEachAction) afterEachAction();
            }
            break;
        case Kind::AddParts:
            // The add-part box is opened if hidden, then each part keeps any description and
            // material already typed, leaves the finish empty every fifth part, takes sizes M4 to
            // M23 and quantities 10, 20, 30 and so on.
            if (!t.form().AddPartBox.visible()) t.fs("flashy", "osm_addpart");
            for (long long part = 0; part < step.number && !t->ended; ++part) {
                t.form().PartDescBox.userSetText(
                    t.form().PartDescBox.text().empty() ? "Hex bolt" : t.form().PartDescBox.text());
                t.form().PartMatlBox.userSetText(
                    t.form().PartMatlBox.text().empty() ? "Steel" : t.form().PartMatlBox.text());
                t.form().PartFinishBox.userSetText(part % 5 ? "Zinc" : "");
                t.form().PartSizeBox.userSetText("M" + std::to_string(4 + part % 20));
                t.form().PartQtyBox.userSetText(std::to_string(10 * (part + 1)));
                t.fs("AddFlash", "osm_addpart");
                if (afterEachAction) afterEachAction();
            }
            break;
    }
}

std::string checkInvariants(App& app) {
    const AppState& s = app.state;
    const Form1& f = app.form1;
    std::string fault;
    // The first fault found is kept, so the message names one broken rule.
    const auto check = [&fault](std::string found) {
        if (fault.empty() && !found.empty()) fault = std::move(found);
    };

    check(inRange("EnqCount", s.EnqCount, 0, kMaxEnqItems));
    check(inRange("EnqSelRow", s.EnqSelRow, 0, kMaxEnqItems));
    // 991 is also the count from which Session::step takes a return to 1 as the history starting
    // over.
    check(inRange("HistCount", s.HistCount, 0, 991));
    check(inRange("HistPos", s.HistPos, 0, s.HistCount));
    check(inRange("CatCount", s.CatCount, 0, kMaxCatRecords));
    check(inRange("CurrentProduct", s.CurrentProduct, 0, s.CatCount));
    check(inRange("SheetRecord", s.SheetRecord, 0, s.CatCount));
    check(inRange("SelectedRecord", s.SelectedRecord, 0, s.CatCount));
    check(inRange("WaitTicks", s.WaitTicks, 0, 60));
    check(inRange("TAActiveBox", app.techAss.state().TAActiveBox, 0, 5));
    check(inRange("TABoxCount", app.techAss.state().TABoxCount, 0, 6));
    // Counts out of range return before the loops below use them as bounds.
    if (!fault.empty()) return fault;

    // History entries count from 1 to HistCount; every slot of ResultRecords, from 0 to
    // kMaxCatRecords, is checked.
    for (int i = 1; i <= s.HistCount && fault.empty(); ++i) {
        const int record = s.HistRecord[static_cast<std::size_t>(i)];
        if (record < 0 || record > s.CatCount)
            check(inRange(("HistRecord(" + std::to_string(i) + ")").c_str(), record, 0, s.CatCount));
    }
    for (int i = 0; i <= kMaxCatRecords && fault.empty(); ++i) {
        const int record = s.ResultRecords[static_cast<std::size_t>(i)];
        if (record < 0 || record > s.CatCount)
            check(inRange(("ResultRecords(" + std::to_string(i) + ")").c_str(), record, 0, s.CatCount));
    }
    // Rows past the count are never part of the enquiry and stay empty.
    for (int row = s.EnqCount + 1; row <= kMaxEnqRows && fault.empty(); ++row) {
        for (int field = 0; field < kEnqFields; ++field) {
            if (!s.EnqItems[static_cast<std::size_t>(row)][static_cast<std::size_t>(field)].empty()) {
                fault = "EnqItems(" + std::to_string(row) + ", " + std::to_string(field) +
                        ") is not empty with EnqCount " + std::to_string(s.EnqCount);
                break;
            }
        }
    }
    if (!fault.empty()) return fault;

    // The table shows the header and one line per row, in all five columns.
    for (const Control* list : f.enquiryLists()) {
        // With EnqCount 2 every enquiry list holds 3 items.
        if (list->listCount() != s.EnqCount + 1) {
            return list->name() + " holds " + std::to_string(list->listCount()) + " items with EnqCount " +
                   std::to_string(s.EnqCount);
        }
    }
    if (f.List2.listCount() != s.HistCount) {
        return "List2 holds " + std::to_string(f.List2.listCount()) + " lines with HistCount " +
               std::to_string(s.HistCount);
    }
    for (const Window* window : {&app.form1.window, &app.techAss.window()}) {
        for (const Control* control : window->controls()) {
            if (isList(*control)) check(checkList(*control));
        }
    }
    return fault;
}

// The count, the selected row and a fingerprint per row from 1 to kMaxEnqItems over fields 1 to
// kEnqFields-1; field 0 takes no part.
EnquirySnapshot snapshotEnquiry(const AppState& state) {
    EnquirySnapshot snapshot;
    snapshot.count = state.EnqCount;
    snapshot.selectedRow = state.EnqSelRow;
    for (int row = 1; row <= kMaxEnqItems; ++row) {
        std::uint64_t fingerprint = 0;
        for (int field = 1; field < kEnqFields; ++field) {
            const std::string& text =
                state.EnqItems[static_cast<std::size_t>(row)][static_cast<std::size_t>(field)];
            // Mixed in order, so that a text moved to the next field changes the fingerprint.
            fingerprint = fingerprint * 0x100000001b3ULL ^ std::hash<std::string>{}(text) ^ text.size();
        }
        snapshot.rows[static_cast<std::size_t>(row)] = fingerprint;
    }
    return snapshot;
}

std::string checkEnquiryChange(const Step& step, const EnquirySnapshot& before, const EnquirySnapshot& after,
                               bool answeredYes) {
    if (!mayChangeEnquiry(step)) {
        return before == after ? std::string() : "a step that is no enquiry word changed the rows";
    }
    // Compares row r before with row r-shift after; a range with from above to is empty and
    // passes.
    const auto sameRows = [&](int from, int to, int shift) {
        for (int row = from; row <= to; ++row) {
            if (before.rows[static_cast<std::size_t>(row)] !=
                after.rows[static_cast<std::size_t>(row - shift)]) {
                return false;
            }
        }
        return true;
    };
    const bool adding = step.kind == Step::Kind::AddParts || step.word == "osm_addpart";
    // A single command may add one row at most, a visit any number; no step may lower the count,
    // and the rows that were there must stay.
    if (adding) {
        if (after.count < before.count ||
            (step.kind == Step::Kind::Command && after.count > before.count + 1)) {
            return "adding took the enquiry from " + std::to_string(before.count) + " to " +
                   std::to_string(after.count) + " rows";
        }
        return sameRows(1, before.count, 0) ? std::string() : "adding changed a row that was there";
    }
    if (step.target == "EnqFlash" && step.word == "osm_amend") {
        if (after.count != before.count) return "amending changed the number of rows";
        // The count must not move, and any row but the selected one must stay the same.
        for (int row = 1; row <= kMaxEnqItems; ++row) {
            if (row != before.selectedRow && !sameRows(row, row, 0))
                return "amending changed a row not selected";
        }
        return {};
    }
    if (step.target == "EnqFlash" && step.word == "osm_delete") {
        // No change passes, as after a No; a change needs a Yes, one row fewer and a selected row
        // within the old count.
        if (before == after) return {};
        if (!answeredYes) return "a row was deleted without a Yes";
        const int gone = before.selectedRow;
        if (after.count != before.count - 1 || gone < 1 || gone > before.count) {
            return "deleting took the enquiry from " + std::to_string(before.count) + " to " +
                   std::to_string(after.count) + " rows";
        }
        // With 5 rows and row 2 gone, row 1 must match and old rows 3 to 5 must be rows 2 to 4
        // now.
        if (!sameRows(1, gone - 1, 0) || !sameRows(gone + 1, before.count, 1)) {
            return "deleting row " + std::to_string(gone) + " changed another row";
        }
        return {};
    }
    if (step.target == "EnqFlash" && step.word == "osm_clear") {
        // No change passes; a change needs a Yes and must leave no rows.
        if (before == after) return {};
        if (!answeredYes) return "the enquiry was cleared without a Yes";
        return after.count == 0 ? std::string() : "clearing left rows";
    }
    // Any other word of these players must leave the rows as they were.
    return before == after ? std::string() : "the enquiry word " + step.word + " changed the rows";
}

Session::Session(std::string installDir, std::chrono::milliseconds stepLimit)
    : installDir_(std::move(installDir)), stepLimit_(stepLimit) {
    // Starts at once; a program that does not start throws from the constructor.
    start();
}

void Session::start() {
    if (!app_) {
        app_ = std::make_unique<testing::TestApp>();
    } else {
        // The new program is built in the memory of the old one: the state's tables take megabytes,
        // and fresh pages for every start cost more than many steps. The App refers to the
        // platform, so it goes first and comes back last.
        testing::TestApp& t = *app_;
        App* const memory = t.app.get();
        memory->~App();
        t.platform.~HeadlessPlatform();
        new (&t.platform) headless::HeadlessPlatform;
        new (memory) App(t.platform.ports());
    }
    // Set again on every start, since a start replaces the log's owner.
    app_->log().keepPlayerCalls = keepPlayerCalls;
    const StartResult result = app_->start(installDir_);
    if (result.status != StartStatus::Shown) {
        throw std::runtime_error("the program did not start on " + installDir_ +
                                 (result.error ? ": " + result.error->message() : std::string()));
    }
    // Cleared so the events of starting are not counted by the first step.
    app_->log().clear();
}

bool Session::ended() const {
    return (*app_)->ended || app_->platform.programEnded();
}

std::string Session::step(Choices& choices) {
    // With restartOnEnd off an ended session returns no fault and does nothing more.
    if (ended()) {
        if (!restartOnEnd) return {};
        start();
        ++figures_.restarts;
    }
    last_ = nextStep(choices, *app_, longestVisit);
    ++figures_.steps;
    if (last_.kind == Kind::Command) ++figures_.commands;

    // Taken before the step runs, to compare with the rows after it.
    const EnquirySnapshot before = snapshotEnquiry(app_->state());
    int histCount = app_->state().HistCount;
    std::string fault;
    // Within a long visit the invariants hold after every action, and the history may start again.
    const auto observe = [&] {
        const AppState& state = app_->state();
        figures_.maxEnqCount = std::max(figures_.maxEnqCount, state.EnqCount);
        figures_.maxHistCount = std::max(figures_.maxHistCount, state.HistCount);
        // A history at 991 or more falling to 1 counts as one reset.
        if (state.HistCount == 1 && histCount >= 991) ++figures_.historyResets;
        histCount = state.HistCount;
        // Invariants are checked only while the program runs, and the first fault is kept.
        if (fault.empty() && !ended()) fault = checkInvariants(**app_);
    };
    // Processor time, not the clock on the wall: a machine busy with other work, or a run at the
    // lowest priority, can stop the program for longer than the limit without its doing anything.
    const std::clock_t startedAt = std::clock();
    apply(*app_, last_, observe);
    const auto took = std::chrono::milliseconds(
        static_cast<long long>(1000.0 * static_cast<double>(std::clock() - startedAt) / CLOCKS_PER_SEC));

    std::string escape;
    bool answeredYes = false;
    for (const headless::Event& event : app_->log().events()) {
        if (event.kind == "msgbox") {
            ++figures_.messageBoxes;
            // A single message box answered Yes during the step allows a delete or a clear.
            answeredYes = answeredYes || event.data.value("answer", "") == "yes";
        }
        if (event.kind == "shell") {
            ++figures_.shellOpens;
            // The help file, which F1 opens, is the one file of the installation outside them.
            const std::string file = event.data.value("file", "");
            // Only the first escape is kept, and only when checkShellTargets is set.
            if (checkShellTargets && escape.empty() && file != (*app_)->helpFile)
                escape = leavesResources(app_->state().AppDir, file);
        }
        if (event.kind == "sendkeys" && event.data.value("keys", "") == "^v") ++figures_.pastes;
    }
    app_->log().clear();  // a long session would otherwise keep every effect

    // An escape is reported before any timing or state fault.
    if (!escape.empty()) return escape;
    // A long visit is many actions; each must answer within the limit.
    const long long actions = last_.kind == Kind::Browse || last_.kind == Kind::AddParts ? last_.number : 1;
    // 50 ms per step and a visit of 30 pages give a limit of 1500 ms.
    const auto limit = stepLimit_ * std::max(1LL, actions);
    if (took > limit) {
        return "the program did not answer within " + std::to_string(limit.count()) + " ms of processor time";
    }
    const bool ending = last_.kind == Kind::CloseMainWindow ||
                        (last_.kind == Kind::Command && std::find(kEndingWords.begin(), kEndingWords.end(),
                                                                  last_.word) != kEndingWords.end());
    // An end is a fault unless the step asked for it; an asked-for end skips the remaining checks.
    if (ended() && !ending) return "the program ended";
    if (ended()) return {};

    // Run once more for steps that are not visits, whose apply never calls it.
    observe();
    const AppState& s = app_->state();
    const EnquirySnapshot after = snapshotEnquiry(s);
    if (const std::string change = checkEnquiryChange(last_, before, after, answeredYes); !change.empty()) {
        return change + " (EnqCount " + std::to_string(before.count) + " -> " + std::to_string(s.EnqCount) +
               ")";
    }
    // The figures count what the step did once it has passed every check.
    if (after.count > before.count) figures_.rowsAdded += after.count - before.count;
    if (last_.word == "osm_delete" && after.count == before.count - 1) ++figures_.rowsDeleted;
    if (last_.word == "osm_clear" && before.count > 0 && after.count == 0) ++figures_.clears;
    if (last_.word == "osm_amend" && after.count == before.count && !(after == before))
        ++figures_.rowsAmended;
    return fault;
}

}  // namespace pv::hardening
