/*
 * Converts a value between two units of one conversion type by a single lookup. Each type has a
 * 6x6 table of factors, with the typed unit as the row and the computed unit as the column, and
 * the value is multiplied or divided by the entry. Unused cells of the four-unit types are
 * identity, and the wire gauge table is all zero, so both leave the value as it is. The other
 * functions translate between a decimal count and a "0.000" style format, write values with
 * kConversionNumbers, and trim zeros from results.
 */
#include "techassist/conversions.h"

#include <algorithm>

namespace pv {

namespace {

struct Factor {
    char op;  // '*' multiplies, '/' divides
    double number;
};

using FactorTable = std::array<std::array<Factor, kMaxBoxes>, kMaxBoxes>;

// The identity factor, used on the diagonal and in unused cells.
constexpr Factor kSame{'*', 1};

// Row: the unit typed; column: the unit computed. The numbers are the program's own, rounded
// and slightly inconsistent pairs included.
constexpr FactorTable kDimensions{{
    {{kSame, {'/', 25.4}, {'/', 10}, {'/', 304.8}, {'/', 1000}, {'/', 914.41}}},
    {{{'*', 25.4}, kSame, {'*', 2.54}, {'/', 12}, {'/', 39.37}, {'/', 36}}},
    {{{'*', 10}, {'/', 2.54}, kSame, {'/', 30.48}, {'/', 100}, {'/', 91.44}}},
    {{{'*', 304.8}, {'*', 12}, {'*', 30.48}, kSame, {'/', 3.28}, {'/', 3}}},
    {{{'*', 1000}, {'*', 39.37}, {'*', 100}, {'*', 3.281}, kSame, {'*', 1.0936}}},
    {{{'*', 914.41}, {'*', 36}, {'*', 91.44}, {'*', 3}, {'/', 1.0936}, kSame}},
}};

constexpr FactorTable kWeight{{
    {{kSame, {'*', 28300}, {'/', 16}, {'*', 28.3}, {'/', 224.215}, {'/', 35.336}}},
    {{{'/', 28328.612}, kSame, {'/', 454545.454}, {'/', 1000}, {'/', 6369426.751}, {'/', 1000000}}},
    {{{'*', 16}, {'*', 454000}, kSame, {'*', 454}, {'/', 14}, {'/', 2.2}}},
    {{{'/', 28.329}, {'*', 1000}, {'/', 454.545}, kSame, {'/', 6369.427}, {'/', 1000}}},
    {{{'*', 224}, {'*', 6350000}, {'*', 14}, {'*', 6350}, kSame, {'*', 6.35}}},
    {{{'*', 35.3}, {'*', 1000000}, {'*', 2.2}, {'*', 1000}, {'/', 6.369}, kSame}},
}};

constexpr FactorTable kForce{{
    {{kSame, {'/', 3.597}, {'/', 16}, {'/', 35.336}, kSame, kSame}},
    {{{'*', 3.6}, kSame, {'/', 4.44}, {'/', 9.804}, kSame, kSame}},
    {{{'*', 16}, {'*', 4.45}, kSame, {'/', 2.2}, kSame, kSame}},
    {{{'*', 35.3}, {'*', 9.81}, {'*', 2.2}, kSame, kSame, kSame}},
    {{kSame, kSame, kSame, kSame, kSame, kSame}},
    {{kSame, kSame, kSame, kSame, kSame, kSame}},
}};

constexpr FactorTable kTorque{{
    {{kSame, {'*', 1.356}, {'*', 12}, {'*', 13.826}, kSame, kSame}},
    {{{'/', 1.356}, kSame, {'*', 8.851}, {'*', 10.197}, kSame, kSame}},
    {{{'/', 12}, {'/', 8.851}, kSame, {'*', 1.152}, kSame, kSame}},
    {{{'/', 13.826}, {'/', 10.197}, {'/', 1.152}, kSame, kSame, kSame}},
    {{kSame, kSame, kSame, kSame, kSame, kSame}},
    {{kSame, kSame, kSame, kSame, kSame, kSame}},
}};

constexpr FactorTable kPressure{{
    {{kSame, {'/', 10}, {'*', 14.5}, {'*', 1.02}, {'*', 2090}, {'*', 10}}},
    {{{'*', 10}, kSame, {'*', 145}, {'*', 10.2}, {'*', 20900}, {'*', 100}}},
    {{{'/', 14.514}, {'/', 145.4}, kSame, {'/', 14.22}, {'*', 144}, {'/', 1.4514}}},
    {{{'/', 1.0194}, {'/', 10.194}, {'*', 14.2}, kSame, {'*', 2050}, {'*', 9.81}}},
    {{{'/', 2087.68}, {'/', 20876.8}, {'/', 144}, {'/', 2049.18}, kSame, {'/', 208.768}}},
    {{{'/', 10}, {'/', 100}, {'*', 1.45}, {'/', 9.804}, {'*', 209}, kSame}},
}};

constexpr FactorTable kVolume{{
    {{kSame, {'*', 0.0017598}, {'*', 0.001}, {'*', 0.035195}, {'*', 0.000001}, {'*', 0.061024}}},
    {{{'*', 568.26}, kSame, {'*', 0.56826}, {'*', 20}, {'*', 0.00056826}, {'*', 34.677}}},
    {{{'*', 1000}, {'*', 1.7598}, kSame, {'*', 35.195}, {'*', 0.001}, {'*', 61.024}}},
    {{{'*', 28.413}, {'*', 0.05}, {'*', 0.028413}, kSame, {'*', 0.000028413}, {'*', 1.7339}}},
    {{{'*', 1000000}, {'*', 1759.8}, {'*', 1000}, {'*', 35195}, kSame, {'*', 61024}}},
    {{{'*', 16.387}, {'*', 0.028837}, {'*', 0.016387}, {'*', 0.57674}, {'*', 0.000016387}, kSame}},
}};

// Every factor here is zero-valued, which convertUnit treats as "leave the value unchanged".
constexpr FactorTable kNone{};

const std::array<ConversionType, kConversionTypes> kTypes{{
    {"Dimensions", 6, {"mm", "inches", "cm", "feet", "metres", "yards"}},
    {"Weight",
     6,
     {"Ounces (oz)", "Milligrams (mg)", "Pounds (lbs)", "grams (g)", "Stones", "Kilograms (kg)"}},
    {"Force", 4, {"Ounces force", "Newtons (N)", "Pounds force", "Kg force (kgf)", "", ""}},
    {"Torque", 4, {"Lbf feet", "Newton Metres", "Lbf inches", "Kgf cm", "", ""}},
    {"Pressure/Stress",
     6,
     {"Bars", "MegaPascals", "Pounds/In\u00B2 (PSI)", "Kg/Cm\u00B2", "Pounds/Foot\u00B2",
      "Newtons/Cm\u00B2"}},
    {"Wire Gauge", 0, {"", "", "", "", "", ""}},
    {"Volume",
     6,
     {"Millilitres", "Pints (UK)", "Litres", "Fluid ounces (UK)", "Cubic metres", "Cubic inches"}},
}};

const FactorTable& factorsOf(int type) {
    static const std::array<const FactorTable*, kConversionTypes> tables{
        &kDimensions, &kWeight, &kForce, &kTorque, &kPressure, &kNone, &kVolume};
    // The type is clamped, so an out-of-range index uses the first or last table; for example, 9
    // selects Volume.
    return *tables[static_cast<std::size_t>(std::clamp(type, 0, kConversionTypes - 1))];
}

}  // namespace

const ConversionType& conversionType(int type) {
    return kTypes[static_cast<std::size_t>(std::clamp(type, 0, kConversionTypes - 1))];
}

double convertUnit(int type, int from, int to, double value) {
    // An out-of-range unit index returns the value unconverted.
    if (from < 0 || from >= kMaxBoxes || to < 0 || to >= kMaxBoxes) return value;
    // Dimensions from inches (1) to mm (0) is {'*', 25.4}, so 2 becomes 50.8.
    const Factor f = factorsOf(type)[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
    if (f.number == 0) return value;
    return f.op == '*' ? value * f.number : value / f.number;
}

std::string decimalFormat(int decimals) {
    // For example, 3 gives "0.000", and 0 or a negative count gives "0".
    return decimals <= 0 ? "0" : "0." + std::string(decimals, '0');
}

int decimalsOf(const std::string& format) {
    const auto point = format.find('.');
    // Counts the characters after the point: "0.000" gives 3, and a format without a point gives
    // 0.
    return point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
}

std::optional<std::string> formatWith(double value, const std::string& format) {
    return formatFixed(value, decimalsOf(format), kConversionNumbers);
}

std::string removeTrail(const std::string& text, int decimals) {
    if (decimals <= 0) return text;
    std::string out = text;
    // The tail is taken to be the last `decimals` characters, which assumes the text has exactly
    // that many fraction digits. If the whole value is zero the result is "0"; if only the tail is
    // zero, the tail and its point are cut, so "12.000" with 3 becomes "12".
    if (out.find('.') != std::string::npos && !out.ends_with('.')) {
        const auto value = parseNumber(out, kConversionNumbers);
        const std::size_t tail = std::min(out.size(), static_cast<std::size_t>(decimals));
        const auto tailValue =
            parseNumber(std::string_view(out).substr(out.size() - tail), kConversionNumbers);
        if (value && *value == 0) {
            out = "0";
        } else if (value && tailValue && *tailValue == 0) {
            out.resize(out.size() - std::min(out.size(), tail + 1));
        }
    }
    // The second pass strips trailing zeros while a point remains: "12.500" becomes "12.5".
    if (out.find('.') != std::string::npos) {
        while (!out.empty() && out.back() == '0') out.pop_back();
    }
    return out;
}

}  // namespace pv
