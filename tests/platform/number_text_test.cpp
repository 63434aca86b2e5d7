/*
 * Tests the conversions between numbers and text under two settings: a decimal point with comma
 * grouping, and the reverse. parseNumber and isNumeric read text into doubles. generalFormat
 * writes the shortest general form, formatFixed writes a set number of decimals, and formatDate
 * follows pattern letters.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/user_settings.h"

namespace pv {
namespace {

const NumberSettings kPoint{};
// As the cases show, kComma makes the comma the decimal mark and the point the grouping mark.
const NumberSettings kComma{",", "."};

struct ParseCase {
    const char* text;
    std::optional<double> expected;
    const NumberSettings* settings = &kPoint;
};

TEST(ParseNumber, ReadsWhatTheRuntimeAdmits) {
    // Surrounding spaces, a sign, a leading or trailing decimal mark, grouping marks and exponents
    // are accepted. A lone sign or mark, an inner space, a second decimal mark, a leading grouping
    // mark and an incomplete exponent are refused. Underflow reads as 0, but overflow is refused.
    const ParseCase cases[] = {
        {"12.", 12.0},
        {"-3.", -3.0},
        {"0.", 0.0},
        {"  1.5 ", 1.5},
        {"+7", 7.0},
        {".5", 0.5},
        {"005.", 5.0},
        {"1,234.5", 1234.5},
        {"1E+20", 1e20},
        {"1E-07", 1e-7},
        {"-2.5e3", -2500.0},
        {"12,", 12.0, &kComma},
        {"0,15", 0.15, &kComma},
        {"1.234,5", 1234.5, &kComma},
        {"1E-400", 0.0},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"-.", std::nullopt},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12a", std::nullopt},
        {"1E", std::nullopt},
        {"1E+400", std::nullopt},
        {",5", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseNumber(c.text, *c.settings), c.expected) << '"' << c.text << '"';
    }
    // 400 nines overflow a double, while 1 followed by 300 zeros (1e300) still fits.
    EXPECT_FALSE(isNumeric(std::string(400, '9'), kPoint)) << "beyond the range of a double";
    EXPECT_TRUE(isNumeric("1" + std::string(300, '0'), kPoint));
}

struct GeneralCase {
    double value;
    const char* expected;
    const NumberSettings* settings = &kPoint;
};

TEST(GeneralFormat, WritesTheRuntimesGeneralForm) {
    // At most 15 significant digits are written, so 0.1 + 0.2 gives "0.3" and 1/3 gives 15 threes.
    // A value needing 16 digits (1e15) switches to an exponent with a sign and at least two
    // digits. 0.0001 stays plain, while 0.00001 becomes 1E-05, and -0 writes "0".
    const GeneralCase cases[] = {
        {8.0, "8"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {1e20, "1E+20"},
        {1e-7, "1E-07"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e300, "1.5E+300"},
        {0.15, "0.15"},
        {0.1 + 0.2, "0.3"},
        {200 * 0.15, "30"},
        {-15.0, "-15"},
        {-0.0, "0"},
        {0.464 * 25.4, "11.7856"},
        {0.15, "0,15", &kComma},
        {-1.5e-10, "-1,5E-10", &kComma},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(generalFormat(c.value, *c.settings), c.expected) << c.value;
    }
}

struct FixedCase {
    double value;
    int decimals;
    const char* expected;
    const NumberSettings* settings = &kPoint;
};

TEST(FormatFixed, RoundsTheWrittenValueHalfAwayFromZero) {
    // Rounding works on the decimal value as written, half away from zero. So 2.675 gives 2.68 and
    // -2.5 gives -3. A tiny negative value keeps its sign ("-0.000"), while -0.0 does not.
    const FixedCase cases[] = {
        {2.675, 2, "2.68"},  // binary 2.67499999... still rounds up as written
        {1.005, 2, "1.01"},
        {-2.5, 0, "-3"},
        {2.5, 0, "3"},
        {0.6, 0, "1"},
        {0.4, 0, "0"},
        {12.0, 3, "12.000"},
        {0.0833333, 3, "0.083"},
        {9.9996, 3, "10.000"},
        {999.5, 0, "1000"},
        {0.0, 3, "0.000"},
        {-0.0, 3, "0.000"},
        {-0.0001, 3, "-0.000"},
        {0.006, 2, "0.01"},
        {0.004, 2, "0.00"},
        {1e-9, 8, "0.00000000"},
        {123456.789, 1, "123456.8"},
        {1e20, 2, "100000000000000000000.00"},
        {1234.5, 3, "1234,500", &kComma},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.decimals, *c.settings), std::optional<std::string>(c.expected))
            << c.value << " to " << c.decimals;
    }
    // Infinity and NaN have no fixed form and give nullopt.
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::infinity(), 3, kPoint), std::nullopt);
    EXPECT_EQ(formatFixed(std::nan(""), 3, kPoint), std::nullopt);
}

TEST(FormatDate, FollowsThePatternLetters) {
    const UserSettings settings;
    // The date is year, month, day: 9 February 2004.
    const CalendarDate date{2004, 2, 9};
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"dd/MM/yyyy", "09/02/2004"},   {"d/M/yy", "9/2/04"},         {"d MMMM yyyy", "9 February 2004"},
        {"dd-MMM-yyyy", "09-Feb-2004"}, {"yyyy.MM.dd", "2004.02.09"}, {"M/d/yyyy", "2/9/2004"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDate(date, c.pattern, settings), c.expected) << c.pattern;
    EXPECT_EQ(formatDate({2050, 12, 31}, "d MMMM yyyy", settings), "31 December 2050");
}

}  // namespace
}  // namespace pv
