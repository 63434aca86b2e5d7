/*
 * Turns scripted key steps into presses on a US keyboard by Linux key code: a Keys step is one
 * named key with modifiers, and any other step types its text character by character. Characters
 * are found by row in the printable tables and named keys in fixed maps, while modifierCodes gives
 * the left modifier keys to hold for a stroke's mask.
 */
#include "qt/evdev_keys.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pv::qt {

namespace {

// The printable characters of a US keyboard, unshifted and shifted, by their key codes.
constexpr std::string_view kRows[][2] = {
    {"1234567890-=", "!@#$%^&*()_+"},
    {"qwertyuiop[]", "QWERTYUIOP{}"},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {"zxcvbnm,./", "ZXCVBNM<>?"},
};
// Each row's first character has this code and the rest follow one by one; e.g. 'w' is at 1 in its
// row, so its code is 16 + 1 = 17.
constexpr unsigned kRowStart[] = {2, 16, 30, 44};
constexpr unsigned kBackslashCode = 43;
constexpr unsigned kSpaceCode = 57;
constexpr unsigned kTabCode = 15;
constexpr unsigned kReturnCode = 28;

std::optional<KeyStroke> strokeOfChar(char c) {
    if (c == ' ') return KeyStroke{kSpaceCode, 0};
    if (c == '\t') return KeyStroke{kTabCode, 0};
    if (c == '\n' || c == '\r') return KeyStroke{kReturnCode, 0};
    if (c == '\\') return KeyStroke{kBackslashCode, 0};
    // The backslash key is outside the row tables, so both of its characters are handled here.
    if (c == '|') return KeyStroke{kBackslashCode, kShiftMask};
    for (std::size_t row = 0; row < std::size(kRows); ++row) {
        for (unsigned shifted = 0; shifted < 2; ++shifted) {
            const std::size_t at = kRows[row][shifted].find(c);
            if (at != std::string_view::npos)
                return KeyStroke{kRowStart[row] + static_cast<unsigned>(at), shifted ? kShiftMask : 0};
        }
    }
    // Other characters, including non-ASCII bytes, have no stroke.
    return std::nullopt;
}

std::optional<KeyStroke> strokeOfKeysym(const std::string& name) {
    static const std::map<std::string, unsigned> keys = {
        {"Escape", 1},    {"BackSpace", 14},   {"Tab", kTabCode},   {"Return", kReturnCode},
        {"Home", 102},    {"Up", 103},         {"Prior", 104},      {"Left", 105},
        {"Right", 106},   {"End", 107},        {"Down", 108},       {"Next", 109},
        {"Insert", 110},  {"Delete", 111},     {"Break", 119},      {"Caps_Lock", 58},
        {"Num_Lock", 69}, {"Scroll_Lock", 70}, {"Help", 138},       {"Print", 99},
        {"KP_Add", 78},   {"KP_Subtract", 74}, {"KP_Multiply", 55}, {"KP_Divide", 98},
        {"F1", 59},       {"F2", 60},          {"F3", 61},          {"F4", 62},
        {"F5", 63},       {"F6", 64},          {"F7", 65},          {"F8", 66},
        {"F9", 67},       {"F10", 68},         {"F11", 87},         {"F12", 88},
        {"F13", 183},     {"F14", 184},        {"F15", 185},        {"F16", 186},
    };
    static const std::map<std::string, char> characters = {
        {"space", ' '},       {"period", '.'},       {"comma", ','},      {"slash", '/'},
        {"minus", '-'},       {"equal", '='},        {"semicolon", ';'},  {"apostrophe", '\''},
        {"bracketleft", '['}, {"bracketright", ']'}, {"backslash", '\\'}, {"grave", '`'},
        {"plus", '+'},        {"asciicircum", '^'},  {"percent", '%'},    {"asciitilde", '~'},
        {"parenleft", '('},   {"parenright", ')'},   {"braceleft", '{'},  {"braceright", '}'},
    };
    // Named keys are looked up first, then punctuation names, then a single character as itself;
    // e.g. "A" gives code 30 with shift.
    if (auto it = keys.find(name); it != keys.end()) return KeyStroke{it->second, 0};
    // Names such as "plus" map to a character and take its shift from the tables, so "plus"
    // presses the = key with shift.
    if (auto it = characters.find(name); it != characters.end()) return strokeOfChar(it->second);
    if (name.size() == 1) return strokeOfChar(name[0]);
    return std::nullopt;
}

// "ctrl+shift+Tab": the modifiers before the last "+", the key after it.
std::optional<KeyStroke> strokeOfCombination(const std::string& combination) {
    unsigned modifiers = 0;
    std::string rest = combination;
    for (;;) {
        const std::size_t plus = rest.find('+');
        // A leading "+" stops the modifier scan, so "+" alone and "ctrl++" reach the key lookup
        // with "+" as the key.
        if (plus == std::string::npos || plus == 0) break;
        const std::string modifier = rest.substr(0, plus);
        if (modifier == "ctrl") {
            modifiers |= kControlMask;
        } else if (modifier == "shift") {
            modifiers |= kShiftMask;
        } else if (modifier == "alt") {
            modifiers |= kAltMask;
        } else {
            // An unknown modifier rejects the whole combination.
            return std::nullopt;
        }
        rest = rest.substr(plus + 1);
    }
    std::optional<KeyStroke> stroke = strokeOfKeysym(rest);
    // Modifiers add to any shift the key itself needs; e.g. "ctrl+A" holds control and shift.
    if (stroke) stroke->modifiers |= modifiers;
    return stroke;
}

}  // namespace

std::vector<KeyStroke> keyStrokesOf(const KeyStep& step) {
    std::vector<KeyStroke> strokes;
    if (step.kind == KeyStep::Kind::Keys) {
        // A combination that does not resolve yields no strokes.
        if (auto stroke = strokeOfCombination(step.value)) strokes.push_back(*stroke);
        return strokes;
    }
    for (char c : step.value) {
        const std::optional<KeyStroke> stroke = strokeOfChar(c);
        if (!stroke) return {};
        strokes.push_back(*stroke);
    }
    return strokes;
}

std::vector<unsigned> modifierCodes(unsigned modifiers) {
    std::vector<unsigned> codes;
    // Always control, then alt, then shift, whatever order the mask was built in.
    if (modifiers & kControlMask) codes.push_back(kLeftControlCode);
    if (modifiers & kAltMask) codes.push_back(kLeftAltCode);
    if (modifiers & kShiftMask) codes.push_back(kLeftShiftCode);
    return codes;
}

}  // namespace pv::qt
