/*
 * Reads the user's day and month order from how today is written in their short date form, checks
 * a day, month and year given as list texts against the real calendar, and adds days to a date,
 * all through std::chrono::year_month_day.
 */
#include "techassist/date_calc.h"

#include <charconv>
#include <chrono>

namespace pv {

namespace {

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, text that is not a number or overflows int, and text with anything after the
    // digits all give nothing: "12a", " 12" and "+12" fail.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::chrono::year_month_day toChrono(const CalendarDate& date) {
    return std::chrono::year{date.year} / std::chrono::month{static_cast<unsigned>(date.month)} /
           std::chrono::day{static_cast<unsigned>(date.day)};
}

}  // namespace

DateOrderInfo readDateOrder(const CalendarDate& today, const UserSettings& settings) {
    DateOrderInfo info;
    info.TodayText = formatDate(today, settings.shortDatePattern, settings);
    info.ThisMonthText = std::to_string(today.month);
    // With month 3, "3/14/…" gives "US" and "14/3/…" gives "UK"; when day and month are equal,
    // both orders begin the same way and the result is "US".
    info.DateOrder = info.TodayText.starts_with(info.ThisMonthText + "/") ? "US" : "UK";
    return info;
}

std::optional<CalendarDate> dateFromParts(std::string_view day, std::string_view month,
                                          std::string_view year) {
    const auto d = wholeNumber(day);
    const auto m = wholeNumber(month);
    const auto y = wholeNumber(year);
    // The range checks come before the unsigned casts in toChrono, so a negative part never wraps
    // into a large month or day.
    if (!d || !m || !y || *d < 1 || *d > 31 || *m < 1 || *m > 12 || *y < 1 || *y > 9999) return std::nullopt;
    const CalendarDate date{*y, *m, *d};
    // ok() rejects days the month lacks, such as 31 in month 4, or 29 in month 2 of a non-leap
    // year.
    if (!toChrono(date).ok()) return std::nullopt;
    return date;
}

CalendarDate addDays(const CalendarDate& date, int days) {
    // Going through sys_days turns the date into a day count, so adding crosses month and year
    // ends: 28 February plus 3 days gives 3 March, or 2 March in a leap year.
    const std::chrono::year_month_day result{std::chrono::sys_days{toChrono(date)} + std::chrono::days{days}};
    return {static_cast<int>(result.year()), static_cast<int>(static_cast<unsigned>(result.month())),
            static_cast<int>(static_cast<unsigned>(result.day()))};
}

}  // namespace pv
