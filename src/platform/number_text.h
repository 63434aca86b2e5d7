#pragma once

// Numbers as the user's settings read and write them: the platform's text-to-number test and
// conversion, its general number form, and fixed-decimal formats.

#include <optional>
#include <string>
#include <string_view>

namespace pv {

struct NumberSettings {
    std::string decimalSeparator = ".";
    std::string groupingSeparator = ",";
};

// The text read as a number, or nothing when it is not numeric (empty text, a lone "-",
// letters). Leading and trailing blanks, a sign, one decimal separator, grouping separators and
// an exponent ("1E+20", as the general form writes it) are admitted: "12." is 12, "-3." is -3.
std::optional<double> parseNumber(std::string_view text, const NumberSettings& settings);
inline bool isNumeric(std::string_view text, const NumberSettings& settings) {
    return parseNumber(text, settings).has_value();
}

// The general form: at most 15 significant digits, no trailing zeros or separator, exponent form
// such as "1E+20" or "1E-07" for very large or small values.
std::string generalFormat(double value, const NumberSettings& settings);

// A "0" or "0.000" style format: rounded half away from zero to that many decimals, no grouping,
// the user's decimal separator. Nothing when the value cannot be written (infinite or NaN).
std::optional<std::string> formatFixed(double value, int decimals, const NumberSettings& settings);

}  // namespace pv
