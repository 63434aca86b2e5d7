/*
 * Drives the date calculator through the Technical Assistant window on the fake desktop, whose
 * today is 12 May 2003. It checks the day, month, year and add lists and the two captions: Label3
 * shows the chosen start date, and Label4 shows that date plus the added days and weeks. Each
 * fixture test opens the window first, then picks list items as the user would, so every change
 * goes through the window's own selection handling. readDateOrder is also tested on its own
 * against several short date patterns.
 */
#include "techass_fixture.h"
#include "techassist/date_calc.h"

namespace pv::testing {
namespace {

class DatesTest : public TechAssTest {
  protected:
    DatesTest() { openWindow(); }

    // Sets year and month before the day, because a shorter month picked after the day moves the
    // day to 1. The reverse order would lose a day such as 29 or 31.
    void choose(const char* day, const char* month, const char* year, const char* days, const char* weeks) {
        pick(c("TAYear"), year);
        pick(c("TAMonth"), month);
        pick(c("TADay"), day);
        pick(c("TAAddDays"), days);
        pick(c("TAAddWeeks"), weeks);
    }
};

TEST_F(DatesTest, LoadShowsTodayWithNothingAdded) {
    EXPECT_EQ(c("TADay").text(), "12");
    EXPECT_EQ(c("TAMonth").text(), "5");
    EXPECT_EQ(c("TAYear").text(), "2003");
    EXPECT_EQ(c("TAAddDays").text(), "0");
    EXPECT_EQ(c("TAAddWeeks").text(), "0");
    EXPECT_EQ(c("Label3").caption(), "12 May 2003");
    EXPECT_EQ(c("Label4").caption(), "12 May 2003");
    // The day list keeps 31 entries whatever the month, and a day that does not exist falls back
    // to 1.
    EXPECT_EQ(c("TADay").listCount(), 31);
    EXPECT_EQ(c("TAYear").items().front(), "2002");
    EXPECT_EQ(c("TAYear").items().back(), "2050");
    // 53 entries, so from 0 up to 52 weeks can be added.
    EXPECT_EQ(c("TAAddWeeks").listCount(), 53);
}

TEST_F(DatesTest, AddsDaysAndWeeksOrFallsBackToTheFirst) {
    const struct {
        const char *day, *month, *year, *days, *weeks;
        const char* dayShown;
        const char* start;
        const char* result;
    } cases[] = {
        {"28", "2", "2003", "1", "0", "28", "28 February 2003", "1 March 2003"},
        {"28", "2", "2004", "1", "0", "28", "28 February 2004", "29 February 2004"},
        {"31", "4", "2003", "0", "0", "1", "1 April 2003", "1 April 2003"},
        {"29", "2", "2003", "0", "0", "1", "1 February 2003", "1 February 2003"},
        {"29", "2", "2004", "0", "0", "29", "29 February 2004", "29 February 2004"},
        {"31", "12", "2050", "7", "52", "31", "31 December 2050", "6 January 2052"},
    };
    // In the last case, 31 December 2050 plus 7 days and 52 weeks is 371 days on. The 365 days of
    // 2051 reach 31 December 2051, and 6 more give 6 January 2052.
    for (const auto& t : cases) {
        choose(t.day, t.month, t.year, t.days, t.weeks);
        EXPECT_EQ(c("TADay").text(), t.dayShown) << t.day << "/" << t.month << "/" << t.year;
        EXPECT_EQ(c("Label3").caption(), t.start);
        EXPECT_EQ(c("Label4").caption(), t.result);
    }
}

TEST_F(DatesTest, ShorterMonthMovesTheDayToTheFirst) {
    // 31 March is a valid date, so the day holds until April is picked. 1 April plus one week then
    // gives 8 April.
    choose("31", "3", "2003", "0", "1");
    pick(c("TAMonth"), "4");
    EXPECT_EQ(c("TADay").text(), "1");
    EXPECT_EQ(c("Label3").caption(), "1 April 2003");
    EXPECT_EQ(c("Label4").caption(), "8 April 2003");
}

TEST_F(DatesTest, ResetReturnsToToday) {
    choose("3", "7", "2010", "4", "9");
    c("Command1").userClick();
    EXPECT_EQ(c("TADay").text(), "12");
    EXPECT_EQ(c("TAMonth").text(), "5");
    EXPECT_EQ(c("TAYear").text(), "2003");
    EXPECT_EQ(c("TAAddDays").text(), "0");
    EXPECT_EQ(c("TAAddWeeks").text(), "0");
    EXPECT_EQ(c("Label3").caption(), "12 May 2003");
    EXPECT_EQ(c("Label4").caption(), "12 May 2003");
}

// In these cases the order follows the formatted today text. When the part before the first slash
// equals the month number, as "5" in "5/12/2003" or "5/5/2003", the order is US, otherwise UK, so
// "05/12/2003" counts as UK.
TEST(DateOrder, ComesFromTheShortDateForm) {
    UserSettings settings;
    const struct {
        const char* pattern;
        CalendarDate today;
        const char* todayText;
        const char* order;
    } cases[] = {
        {"M/d/yyyy", {2003, 5, 12}, "5/12/2003", "US"},    {"MM/dd/yyyy", {2003, 5, 12}, "05/12/2003", "UK"},
        {"dd/MM/yyyy", {2003, 5, 12}, "12/05/2003", "UK"}, {"d/M/yyyy", {2003, 5, 5}, "5/5/2003", "US"},
        {"d/M/yyyy", {2003, 5, 12}, "12/5/2003", "UK"},
    };
    for (const auto& t : cases) {
        settings.shortDatePattern = t.pattern;
        const DateOrderInfo info = readDateOrder(t.today, settings);
        EXPECT_EQ(info.TodayText, t.todayText);
        EXPECT_EQ(info.ThisMonthText, std::to_string(t.today.month));
        EXPECT_EQ(info.DateOrder, t.order) << t.pattern;
    }
}

// With day and month both 5, the pattern d/M reads as US, yet both captions still put day 28 and
// month 2 in their right places.
TEST_F(TechAssTest, MismatchedDateOrderNeverSwapsDayAndMonth) {
    desktop.settings.shortDatePattern = "d/M/yyyy";
    desktop.todayDate = {2004, 5, 5};
    openWindow();
    EXPECT_EQ(ta.dateOrder(), "US");
    pick(c("TAMonth"), "2");
    pick(c("TADay"), "28");
    pick(c("TAAddDays"), "1");
    EXPECT_EQ(c("Label3").caption(), "28 February 2004");
    EXPECT_EQ(c("Label4").caption(), "29 February 2004");
}

// 2061 lies past the last year in the list, so no year is selected and both captions stay empty
// until a year is picked. The picked year then joins today's day and month.
TEST_F(TechAssTest, YearBeyondTheListStillOpens) {
    desktop.todayDate = {2061, 3, 4};
    openWindow();
    EXPECT_TRUE(ta.window().visible());
    EXPECT_EQ(c("TAYear").listIndex(), -1);
    EXPECT_EQ(c("Label3").caption(), "");
    EXPECT_EQ(c("Label4").caption(), "");
    pick(c("TAYear"), "2004");
    EXPECT_EQ(c("Label3").caption(), "4 March 2004");
    EXPECT_EQ(c("Label4").caption(), "4 March 2004");
}

}  // namespace
}  // namespace pv::testing
