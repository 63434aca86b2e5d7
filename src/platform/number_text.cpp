/*
 * Reads and writes numbers with the user's decimal and grouping separators. parseNumber scans the
 * text itself, then rebuilds it as a plain "digits.digitsEexponent" text for readDouble, so the
 * conversion never sees the user's separators. Both formatters start from writeDouble's text:
 * generalFormat swaps in the separator and an upper-case exponent mark, and formatFixed rounds
 * that text's 15 significant digits itself.
 */
#include "platform/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/float_chars.h"

namespace pv {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool consume(std::string_view& text, std::string_view token) {
    // An empty token never matches, so an empty separator setting cannot stall the scan.
    if (token.empty() || text.substr(0, token.size()) != token) return false;
    text.remove_prefix(token.size());
    return true;
}

// The decimal exponent of the first significant digit of a plain "123.45e6" text, used only
// to tell an overflow from an underflow when the conversion reports the value out of range.
long magnitudeOf(std::string_view integerDigits, std::string_view fractionDigits, long exponent) {
    const auto firstInt = integerDigits.find_first_not_of('0');
    if (firstInt != std::string_view::npos) {
        // For "0123" with exponent 2, the first significant digit sits at 10^(3 - 1 + 2) = 10^4.
        return static_cast<long>(integerDigits.size() - firstInt) - 1 + exponent;
    }
    const auto firstFrac = fractionDigits.find_first_not_of('0');
    return -static_cast<long>(firstFrac) - 1 + exponent;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text, const NumberSettings& settings) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);

    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    std::string integerDigits;
    std::string fractionDigits;
    bool pointSeen = false;
    // Grouping separators are skipped only after a digit and before the decimal separator:
    // "1,234.5" is 1234.5, but ",5" stops the scan with text left over, so it is not numeric.
    while (!text.empty()) {
        if (isDigit(text.front())) {
            (pointSeen ? fractionDigits : integerDigits) += text.front();
            text.remove_prefix(1);
        } else if (!pointSeen && consume(text, settings.decimalSeparator)) {
            pointSeen = true;
        } else if (!pointSeen && !integerDigits.empty() && consume(text, settings.groupingSeparator)) {
            // grouping separators are only layout
        } else {
            break;
        }
    }
    if (integerDigits.empty() && fractionDigits.empty()) return std::nullopt;

    long exponent = 0;
    if (!text.empty() && (text.front() == 'E' || text.front() == 'e')) {
        text.remove_prefix(1);
        bool negativeExponent = false;
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            negativeExponent = text.front() == '-';
            text.remove_prefix(1);
        }
        if (text.empty() || !isDigit(text.front())) return std::nullopt;
        while (!text.empty() && isDigit(text.front())) {
            // The cap keeps a long run of exponent digits from overflowing the long.
            exponent = std::min(exponent * 10 + (text.front() - '0'), 1'000'000L);
            text.remove_prefix(1);
        }
        if (negativeExponent) exponent = -exponent;
    }
    // Anything left after the number or its exponent, such as letters or a second separator, makes
    // the text not numeric.
    if (!text.empty()) return std::nullopt;

    // "12." becomes "12.e0" and ".5" becomes "0.5e0".
    std::string plain =
        (integerDigits.empty() ? "0" : integerDigits) + "." + fractionDigits + "e" + std::to_string(exponent);
    double value = 0;
    const auto [end, error] = text::readDouble(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        // "1e400" has magnitude 400 and is refused; "0.001e-400" has -403 and reads as zero.
        if (magnitudeOf(integerDigits, fractionDigits, exponent) > 0) return std::nullopt;
        value = 0;  // too small to hold: it reads as zero
    } else if (error != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::string generalFormat(double value, const NumberSettings& settings) {
    // Checked first because writeDouble writes negative zero as "-0".
    if (value == 0) return "0";  // never "-0"
    char buffer[64];
    const auto result =
        text::writeDouble(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string written(buffer, result.ptr);
    std::string out;
    for (char c : written) {
        if (c == '.') {
            out += settings.decimalSeparator;
        } else if (c == 'e') {
            out += 'E';
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> formatFixed(double value, int decimals, const NumberSettings& settings) {
    if (!std::isfinite(value)) return std::nullopt;
    decimals = std::max(decimals, 0);

    // The value as the runtime sees it: its 15 significant decimal digits. Rounding these
    // rather than the binary value makes 2.675 round up as written.
    std::string digits;
    long pointAt = 1;  // digits before the decimal point
    if (value != 0) {
        char buffer[64];
        // Scientific form with 14 decimals gives 15 significant digits: 2.675 is
        // "2.67500000000000e+00", so digits is "267500000000000" and pointAt is 1.
        const auto result = text::writeDouble(buffer, buffer + sizeof buffer, std::fabs(value),
                                              std::chars_format::scientific, 14);
        const std::string_view written(buffer, static_cast<std::size_t>(result.ptr - buffer));
        const auto e = written.find('e');
        for (char c : written.substr(0, e)) {
            if (isDigit(c)) digits += c;
        }
        int exponent = 0;
        const std::string_view exponentText = written.substr(e + 1);
        const char* from = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
        std::from_chars(from, exponentText.data() + exponentText.size(), exponent);
        pointAt = exponent + 1;
    } else {
        digits = "0";
    }

    // Round half away from zero at the wanted place.
    const long keep = pointAt + decimals;
    // keep counts the digits that stay: 2.675 to 2 decimals has keep 3, digits[3] is '5', and
    // "267" becomes "268". A negative keep drops all digits unrounded, as for 0.0004 to 2
    // decimals, with pointAt -3.
    if (keep < static_cast<long>(digits.size())) {
        const bool roundUp = keep >= 0 && digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(std::max(keep, 0L)));
        if (roundUp) {
            long i = static_cast<long>(digits.size()) - 1;
            // A carry through nines adds a leading digit: 9.996 to 2 decimals turns "999" into
            // "1000" with pointAt 2, written "10.00"; 0.6 to 0 decimals has keep 0 and ends as
            // "1".
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++pointAt;
            }
        }
    }

    // Positions outside the kept digits read as zeros, padding both sides of the point.
    auto digitAt = [&](long position) {
        return position >= 0 && position < static_cast<long>(digits.size())
                   ? digits[static_cast<std::size_t>(position)]
                   : '0';
    };
    std::string out = value < 0 ? "-" : "";
    if (pointAt <= 0) {
        out += '0';
    } else {
        for (long i = 0; i < pointAt; ++i) out += digitAt(i);
    }
    if (decimals > 0) {
        out += settings.decimalSeparator;
        for (long i = pointAt; i < pointAt + decimals; ++i) out += digitAt(i);
    }
    return out;
}

}  // namespace pv
