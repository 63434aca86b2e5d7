/*
 * Turns decimal text into an int within -32768..32767, accepting blanks around an optional sign
 * and its digits. The ranged form adds the caller's bounds on top.
 */
#include "commands/arguments.h"

namespace pv::commands {

namespace {

constexpr long kMin16 = -32768;
constexpr long kMax16 = 32767;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<int> parseWholeNumber(const std::string& text) {
    std::size_t pos = 0;
    const std::size_t end = text.size();
    while (pos < end && isBlank(text[pos])) ++pos;
    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t digitsStart = pos;
    long value = 0;
    while (pos < end && isDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        // Stop accumulating once out of range; the digits still have to be consumed.
        if (value > kMax16 + 1) value = kMax16 + 2;
        ++pos;
    }
    // Text with no digits, such as "" or " - ", is refused.
    if (pos == digitsStart) return std::nullopt;
    while (pos < end && isBlank(text[pos])) ++pos;
    if (pos != end) return std::nullopt;
    if (negative) value = -value;
    // -32768 passes: its digits reach 32768, which is not clamped, and the negation brings it in
    // range.
    if (value < kMin16 || value > kMax16) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> parseWholeNumberIn(const std::string& text, int min, int max) {
    const std::optional<int> value = parseWholeNumber(text);
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

}  // namespace pv::commands
