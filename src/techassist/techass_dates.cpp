/*
 * Runs the date calculator: five lists give a start date and a count of days and weeks, Label3
 * shows the start date and Label4 that date plus the count, both in the user's long date form.
 * Picking in the day, month or year list redraws both labels through ShowFirstDate, picking a
 * count redraws only Label4, and Reset Dates sets every list back to today with nothing added.
 */
#include <charconv>

#include "techassist/date_calc.h"
#include "techassist/list_items.h"
#include "techassist/techass.h"

namespace pv {

namespace {

int listNumber(const Control& list) {
    int value = 0;
    const std::string& text = list.text();
    // The error is not checked: text not starting with a digit leaves 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

void TechAss::takeDateOrder() {
    const DateOrderInfo info = readDateOrder(environment_.today(), environment_.userSettings());
    TodayText = info.TodayText;
    ThisMonthText = info.ThisMonthText;
    DateOrder = info.DateOrder;
}

void TechAss::fillDateLists() {
    addNumberItems(control("TADay"), 1, 31);
    addNumberItems(control("TAMonth"), 1, 12);
    // Years offered run only from 2002 to 2050, so presetDates can find today missing from the
    // list.
    addNumberItems(control("TAYear"), 2002, 2050);
    addNumberItems(control("TAAddDays"), 0, 7);
    addNumberItems(control("TAAddWeeks"), 0, 52);
}

// Today with nothing added. The month goes first so that today's day always fits.
void TechAss::presetDates() {
    const CalendarDate today = environment_.today();
    selectItem(control("TAMonth"), std::to_string(today.month));
    selectItem(control("TADay"), std::to_string(today.day));
    if (!selectItem(control("TAYear"), std::to_string(today.year))) {
        // A year beyond the list: no date shows until the user picks a year.
        control("TAYear").setListIndex(-1);
        control("Label3").setCaption("");
        control("Label4").setCaption("");
    }
    selectItem(control("TAAddDays"), "0");
    selectItem(control("TAAddWeeks"), "0");
    ShowFirstDate();
}

void TechAss::ShowFirstDate() {
    Control& day = control("TADay");
    const Control& month = control("TAMonth");
    const Control& year = control("TAYear");
    // Nothing is drawn until all three parts are chosen.
    if (day.text().empty() || month.text().empty() || year.text().empty()) return;
    auto start = dateFromParts(day.text(), month.text(), year.text());
    if (!start) {
        // A day the month does not have falls back to the first of that month.
        selectItem(day, "1");
        start = dateFromParts(day.text(), month.text(), year.text());
        if (!start) return;
    }
    const UserSettings& settings = environment_.userSettings();
    control("Label3").setCaption(formatDate(*start, settings.longDatePattern, settings));
    // The result label is redrawn from the new start date.
    TAAddDays_Click();
}

void TechAss::TAAddDays_Click() {
    for (const char* list : {"TADay", "TAMonth", "TAYear", "TAAddDays", "TAAddWeeks"}) {
        if (control(list).text().empty()) return;
    }
    const auto start =
        dateFromParts(control("TADay").text(), control("TAMonth").text(), control("TAYear").text());
    if (!start) return;
    // Example: 3 days and 2 weeks add 17 days.
    const int days = listNumber(control("TAAddDays")) + 7 * listNumber(control("TAAddWeeks"));
    const UserSettings& settings = environment_.userSettings();
    control("Label4").setCaption(formatDate(addDays(*start, days), settings.longDatePattern, settings));
}

void TechAss::Command1_Click() {
    presetDates();
}

}  // namespace pv
