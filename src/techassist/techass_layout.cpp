/*
 * Describes every control of the window as a ControlDesign, built on first call and kept for the
 * rest of the run. buildDesign appends frames first, then each frame's contents, with positions in
 * twips relative to the containing frame. Keys, boxes and lists in arrays are named through
 * indexedName, and the handlers bind to that index, not to the control's place in the list. Each
 * load reapplies this design to every control.
 */
#include "techassist/techass_layout.h"

namespace pv {

namespace {

constexpr double kListHeight = 315;
constexpr double kLabelHeight = 255;
constexpr double kKeyWidth = 555;
constexpr double kKeyHeight = 435;

std::vector<ControlDesign> buildDesign() {
    using K = ControlKind;
    std::vector<ControlDesign> d;
    // Controls take an empty caption and a white back colour unless given others.
    auto add = [&d](std::string name, K kind, std::string parent, double left, double top, double width,
                    double height, std::string caption = {}, Rgb back = kWhite) {
        d.push_back(
            {std::move(name), kind, std::move(parent), left, top, width, height, std::move(caption), back});
    };

    add("Label1", K::Label, "", 60, 60, 1875, 315, "Function");
    add("Combo1", K::ComboBox, "", 60, 300, 3195, kListHeight);
    add("TACalcFrame", K::Frame, "", 60, 720, 3195, 2715, "Calculator");
    add("TADateFrame", K::Frame, "", 60, 3660, 3195, 2535, "Date Calculator");
    // Parked beside the others at design time; the load routine moves it over them.
    add("TAConvFrame", K::Frame, "", 3360, 720, 3195, 5475, "Conversions");

    // Calculator keys, on a grid of five columns and four rows.
    const std::string calc = "TACalcFrame";
    add("Readout", K::Label, calc, 120, 240, 2955, 375, "0.");
    // The readout is bordered, right-aligned and opaque, so results line up at its right edge.
    d.back().looks = {.border = Border::Single, .alignment = TextAlignment::Right, .opaque = true};
    const double col[] = {120, 720, 1320, 1920, 2520};
    const double row[] = {720, 1200, 1680, 2160};
    for (int digit = 1; digit <= 9; ++digit) {
        // Digits form a keypad with 7 to 9 on top: digit 7 gives row 2 - 2 = 0, column 0, and
        // digit 1 gives row 2, column 0.
        const int r = 2 - (digit - 1) / 3;
        const int c = (digit - 1) % 3;
        add(indexedName("Number", digit), K::Button, calc, col[c], row[r], kKeyWidth, kKeyHeight,
            std::to_string(digit));
    }
    // Zero spans two columns: 1155 is the 600 column step plus one 555 key.
    add(indexedName("Number", 0), K::Button, calc, col[0], row[3], 1155, kKeyHeight, "0");
    add("Cancel", K::Button, calc, col[3], row[0], kKeyWidth, kKeyHeight, "C");
    add("CancelEntry", K::Button, calc, col[4], row[0], kKeyWidth, kKeyHeight, "CE");
    add(indexedName("Operator", 1), K::Button, calc, col[3], row[1], kKeyWidth, kKeyHeight, "-");
    // The "X" caption is the multiply step that the '*' key also reaches through index 3, since
    // the calculator is given captions, not indices.
    add(indexedName("Operator", 3), K::Button, calc, col[4], row[1], kKeyWidth, kKeyHeight, "X");
    add(indexedName("Operator", 2), K::Button, calc, col[3], row[2], kKeyWidth, kKeyHeight, "+");
    add(indexedName("Operator", 0), K::Button, calc, col[4], row[2], kKeyWidth, kKeyHeight, "/");
    add("DPlace", K::Button, calc, col[2], row[3], kKeyWidth, kKeyHeight, ".");
    add(indexedName("Operator", 4), K::Button, calc, col[3], row[3], kKeyWidth, kKeyHeight, "=");
    add("Percent", K::Button, calc, col[4], row[3], kKeyWidth, kKeyHeight, "%");

    // Date calculator.
    const std::string date = "TADateFrame";
    // At top 0 the button sits on the frame's caption line.
    add("Command1", K::Button, date, 1920, 0, 1215, 255, "Reset Dates");
    add("Label5", K::Label, date, 120, 360, 795, kLabelHeight, "Day");
    add("Label6", K::Label, date, 1140, 360, 795, kLabelHeight, "Month");
    add("Label7", K::Label, date, 2160, 360, 915, kLabelHeight, "Year");
    add("TADay", K::ComboBox, date, 120, 600, 795, kListHeight);
    add("TAMonth", K::ComboBox, date, 1140, 600, 795, kListHeight);
    add("TAYear", K::ComboBox, date, 2160, 600, 915, kListHeight);
    add("Label3", K::Label, date, 120, 960, 2715, kLabelHeight);
    add("Label10", K::Label, date, 1380, 1380, 495, kLabelHeight, "PLUS");
    add("Label8", K::Label, date, 120, 1800, 435, kLabelHeight, "Days");
    add("TAAddDays", K::ComboBox, date, 600, 1740, 795, kListHeight);
    add("Label9", K::Label, date, 1620, 1800, 555, kLabelHeight, "Weeks");
    add("TAAddWeeks", K::ComboBox, date, 2220, 1740, 795, kListHeight);
    add("Label11", K::Label, date, 120, 2160, 135, kLabelHeight, "=");
    add("Label4", K::Label, date, 300, 2160, 2835, kLabelHeight);

    // Conversions and wire gauges.
    const std::string conv = "TAConvFrame";
    add("Label12", K::Label, conv, 120, 300, 2955, 675);
    const struct {
        int index;
        double left;
        double top;
        const char* caption;
    } options[] = {{0, 120, 1080, "Dimensions"}, {1, 1860, 1080, "Weight"},         {6, 120, 1320, "Volume"},
                   {3, 1860, 1320, "Torque"},    {4, 120, 1560, "Pressure/Stress"}, {2, 1860, 1560, "Force"},
                   {5, 120, 1800, "Wire Gauge"}};
    for (const auto& o : options) {
        add(indexedName("TAConvOpt", o.index), K::OptionButton, conv, o.left, o.top,
            o.left < 1000 ? 1695 : 1215, kLabelHeight, o.caption);
    }
    add("Label13", K::Label, conv, 120, 2100, 2955, 795);
    const double boxLeft[] = {120, 1860};
    const double boxTop[] = {3000, 3660, 4320};
    // Six boxes in three rows of two: i = 3 gives left 1860, top 3660, with its label 240 above.
    for (int i = 0; i < 6; ++i) {
        const double left = boxLeft[i % 2];
        const double top = boxTop[i / 2];
        // Label 0 is wider because it also heads the full-width gauge list 0.
        add(indexedName("TAConvLab", i), K::Label, conv, left, top - 240, i == 0 ? 2235 : 1275, 240);
        add(indexedName("TAConvTB", i), K::TextBox, conv, left, top, 1215, 285, {}, kBoxGrey);
    }
    // Each "=" sits at 1500, in the gap between a left box ending at 1335 and the right box at
    // 1860.
    for (int i = 0; i < 3; ++i) add(indexedName("TAeq", i), K::Label, conv, 1500, boxTop[i], 255, 285, "=");
    add(indexedName("TAConvDrop", 0), K::ComboBox, conv, 120, 3000, 2955, kListHeight);
    // Lists 1 to 4 take the box cells below list 0: i = 1 gives left 120, top 3660, and i = 4
    // gives left 1860, top 4320.
    for (int i = 1; i <= 4; ++i) {
        add(indexedName("TAConvDrop", i), K::ComboBox, conv, boxLeft[(i - 1) % 2], boxTop[(i + 1) / 2], 1215,
            kListHeight);
    }
    add("Label2", K::Label, conv, 120, 4860, 1995, kLabelHeight, "Number of Decimal Places ");
    add("Combo2", K::ComboBox, conv, 2160, 4800, 915, kListHeight);
    add("Label14", K::Label, conv, 120, 5160, 2955, 375);
    return d;
}

}  // namespace

const std::vector<ControlDesign>& techAssDesign() {
    // A function-local static is built once, on the first call, and the language makes that first
    // build thread-safe.
    static const std::vector<ControlDesign> design = buildDesign();
    return design;
}

}  // namespace pv
