#pragma once

// Numeric arguments of movie commands. Movies send numbers as decimal text; anything else, or a
// number too large for the program's 16-bit fields, is refused here so that no handler indexes a
// table with it.

#include <optional>
#include <string>

namespace pv::commands {

// A whole number written in decimal: optional blanks (spaces, tabs), an optional "+" or "-", one
// or more digits, optional blanks; within -32768..32767. Nothing for any other text.
std::optional<int> parseWholeNumber(const std::string& text);

// The same, also refused outside min..max.
std::optional<int> parseWholeNumberIn(const std::string& text, int min, int max);

}  // namespace pv::commands
