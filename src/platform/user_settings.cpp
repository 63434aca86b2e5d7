/*
 * Formats a date by scanning the pattern in runs of one repeated letter. Runs of d, M and y become
 * day, month and year text, and month names come from the user's settings. Every other character,
 * including a lone y, is copied as it stands.
 */
#include "platform/user_settings.h"

#include <cstddef>

namespace pv {

namespace {

std::size_t runLength(const std::string& pattern, std::size_t at) {
    std::size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at]) ++end;
    return end - at;
}

std::string padded(int number, std::size_t width) {
    std::string digits = std::to_string(number < 0 ? -number : number);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    // The sign stays outside the padding: -5 at width 2 gives "-05".
    return number < 0 ? "-" + digits : digits;
}

}  // namespace

std::string formatDate(const CalendarDate& date, const std::string& pattern, const UserSettings& settings) {
    // A month outside 1..12 takes the first name, while the numeric forms still print the month as
    // given.
    const auto monthSlot = static_cast<std::size_t>(date.month >= 1 && date.month <= 12 ? date.month - 1 : 0);
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const char c = pattern[at];
        const std::size_t run = runLength(pattern, at);
        if (c == 'd') {
            // A longer run is consumed in pieces, so "ddd" on day 5 gives "05" and then "5", which
            // is "055".
            const std::size_t used = run >= 2 ? 2 : 1;
            out += used == 2 ? padded(date.day, 2) : std::to_string(date.day);
            at += used;
        } else if (c == 'M') {
            const std::size_t used = run >= 4 ? 4 : run;
            if (used == 4) {
                out += settings.monthNames[monthSlot];
            } else if (used == 3) {
                out += settings.monthAbbreviations[monthSlot];
            } else {
                out += used == 2 ? padded(date.month, 2) : std::to_string(date.month);
            }
            at += used;
        } else if (c == 'y' && run >= 2) {
            const std::size_t used = run >= 4 ? 4 : 2;
            // The double modulo keeps two-digit years non-negative: year -1 gives 99.
            out += used == 4 ? padded(date.year, 4) : padded(((date.year % 100) + 100) % 100, 2);
            at += used;
        } else {
            out += c;
            ++at;
        }
    }
    return out;
}

}  // namespace pv
