#pragma once

// The user's regional settings as the program reads them, and dates written with them.

#include <array>
#include <string>

#include "platform/number_text.h"

namespace pv {

struct CalendarDate {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

struct UserSettings {
    NumberSettings numbers;
    // Date patterns: d, dd, M, MM, MMM, MMMM, yy, yyyy; other characters are literal.
    std::string shortDatePattern = "dd/MM/yyyy";
    std::string longDatePattern = "d MMMM yyyy";
    std::array<std::string, 12> monthNames{"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    std::array<std::string, 12> monthAbbreviations{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
};

std::string formatDate(const CalendarDate& date, const std::string& pattern, const UserSettings& settings);

}  // namespace pv
