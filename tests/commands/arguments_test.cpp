/*
 * Pins down parseWholeNumber: optional surrounding blanks and one sign around decimal digits,
 * values in -32768 to 32767, and nothing for any other text. parseWholeNumberIn also refuses
 * values outside its bounds.
 */
#include "commands/arguments.h"

#include <gtest/gtest.h>

namespace pv::commands {
namespace {

TEST(ParseWholeNumber, AcceptsDecimalTextWithBlanksAndSign) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"7", 7},   {"  12 ", 12},    {"\t-3", -3},       {"+40", 40},
                 {"007", 7}, {"32767", 32767}, {"-32768", -32768}, {"0", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(parseWholeNumber(c.text), c.value) << c.text;
    }
}

TEST(ParseWholeNumber, RefusesAnythingElse) {
    // Covers empty text, a lone sign, fractions, exponents, inner blanks, hex, a full-width digit
    // and values one past each end of the range.
    for (const char* text : {"", " ", "x", "-", "+", "1.5", "1e3", "12a", "a12", "- 3", "1 2", "32768",
                             "-32769", "99999999999999999999", "0x10", "５"}) {
        EXPECT_EQ(parseWholeNumber(text), std::nullopt) << text;
    }
}

TEST(ParseWholeNumber, RangeCheckedVariant) {
    // Both bounds are inclusive, so 15 passes with an upper bound of 15.
    EXPECT_EQ(parseWholeNumberIn("15", 1, 15), 15);
    EXPECT_EQ(parseWholeNumberIn("0", 1, 15), std::nullopt);
    EXPECT_EQ(parseWholeNumberIn("99", 1, 15), std::nullopt);
    EXPECT_EQ(parseWholeNumberIn("x", 1, 15), std::nullopt);
}

}  // namespace
}  // namespace pv::commands
