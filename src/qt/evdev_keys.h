#pragma once

// Key steps as presses on a plain US keyboard, by Linux input key code: what a keyboard that
// only reports key codes (a Wayland virtual keyboard) must press to give them.

#include <vector>

#include "qt/send_keys.h"

namespace pv::qt {

// The modifier masks of the standard keymap ("pc+us").
inline constexpr unsigned kShiftMask = 1;
inline constexpr unsigned kControlMask = 4;
inline constexpr unsigned kAltMask = 8;

inline constexpr unsigned kLeftShiftCode = 42;
inline constexpr unsigned kLeftControlCode = 29;
inline constexpr unsigned kLeftAltCode = 56;

struct KeyStroke {
    unsigned code = 0;       // the key pressed and released
    unsigned modifiers = 0;  // held meanwhile, as kShiftMask | kControlMask | kAltMask
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// The strokes of one step; none at all when some key of it has no code on that keyboard, so
// that nothing is typed rather than something else.
std::vector<KeyStroke> keyStrokesOf(const KeyStep& step);

// The modifier keys' codes for a mask, in the order they are pressed.
std::vector<unsigned> modifierCodes(unsigned modifiers);

}  // namespace pv::qt
