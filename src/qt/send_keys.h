#pragma once

// Keystrokes in send-keys notation ("{TAB}", "^v", "{F1}", "~", "+(ab)") as steps a key
// sender can play: key combinations named by their X keysyms ("Tab", "ctrl+v", "F1", "Return")
// and plain text to type.

#include <string>
#include <vector>

namespace pv::qt {

struct KeyStep {
    enum class Kind { Keys, Text };
    Kind kind = Kind::Keys;
    std::string value;  // "ctrl+v" for Keys, UTF-8 for Text
    friend bool operator==(const KeyStep&, const KeyStep&) = default;
};

// Unknown key names and unbalanced braces or brackets give no steps at all: nothing is sent
// rather than something other than what was meant.
std::vector<KeyStep> parseSendKeys(const std::string& keys);

}  // namespace pv::qt
