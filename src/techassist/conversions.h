#pragma once

// The unit conversions of the Technical Assistant: the seven conversion types, their unit
// labels and fixed factor tables, and the formatting and trimming of the results.

#include <array>
#include <optional>
#include <string>

#include "platform/number_text.h"

namespace pv {

inline constexpr int kConversionTypes = 7;
inline constexpr int kWireGaugeType = 5;
inline constexpr int kMaxBoxes = 6;

struct ConversionType {
    const char* caption;
    int boxCount;  // 0 for the wire gauge tables, which have no boxes
    std::array<const char*, kMaxBoxes> units;
};

// Indexed by the option button: 0 "Dimensions" ... 6 "Volume".
const ConversionType& conversionType(int type);

// The value of unit `from` expressed in unit `to` of a type, by the table's factor.
double convertUnit(int type, int from, int to, double value);

// The conversion boxes always read and write a full stop, whatever the user's settings: typing
// only admits ".", and the trimming looks for it.
inline const NumberSettings kConversionNumbers{".", ","};

// "0" for no decimals, otherwise "0." followed by that many zeros.
std::string decimalFormat(int decimals);
int decimalsOf(const std::string& format);

// The value written with a "0.000" style format; nothing when it cannot be written.
std::optional<std::string> formatWith(double value, const std::string& format);

// Both trimming passes on one computed box: "12.000" gives "12", "-0.000" "0", "12.500" "12.5".
std::string removeTrail(const std::string& text, int decimals);

}  // namespace pv
