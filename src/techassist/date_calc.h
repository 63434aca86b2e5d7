#pragma once

// The arithmetic of the date calculator: what the user's short date form says about the order
// of day and month, and calendar dates built from the three list values.

#include <optional>
#include <string>
#include <string_view>

#include "platform/user_settings.h"

namespace pv {

struct DateOrderInfo {
    std::string TodayText;      // today in the user's short date form
    std::string ThisMonthText;  // today's month number, "5" for May
    std::string DateOrder;      // "US" when TodayText starts with ThisMonthText and "/", else "UK"
};

DateOrderInfo readDateOrder(const CalendarDate& today, const UserSettings& settings);

// The date named by the day, month and year list texts, taken as numbers whatever the user's
// date order; nothing when a text is not a whole number or that day does not exist.
std::optional<CalendarDate> dateFromParts(std::string_view day, std::string_view month,
                                          std::string_view year);

CalendarDate addDays(const CalendarDate& date, int days);

}  // namespace pv
