/*
 * Drives the conversions panel. Choosing a conversion type hides every box. It then shows either
 * the wire-gauge lists or as many labelled boxes as that type has. Typing in the focused box
 * converts its value into each other shown box through convertUnit and the format in
 * state_.TAFormat. The decimals list rebuilds that format and reformats every box. TAActiveBox,
 * set when a box gains focus, marks the source box, so the text written into the other boxes does
 * not convert back.
 */
#include "techassist/conversions.h"
#include "techassist/techass.h"
#include "techassist/techass_layout.h"

namespace pv {

// Every box is hidden, emptied and greyed first, so nothing from the previous type stays on
// screen.
void TechAss::TAConvOpt_Click(int index) {
    HideBoxes();
    state_.TAConversion = index;
    if (index == kWireGaugeType) {
        showGaugeView();
        return;
    }
    const ConversionType& type = conversionType(index);
    state_.TABoxCount = type.boxCount;
    for (int i = 0; i < type.boxCount; ++i) {
        control("TAConvLab", i).setCaption(type.units[static_cast<std::size_t>(i)]);
    }
    control("Label13").setCaption(
        "Now enter a number into any of the boxes below. As you enter the number it will be converted "
        "dynamically.");
    // The decimals controls show only for numeric types; HideBoxes hides them, and this branch
    // alone shows them again.
    for (const char* name : {"Label14", "Label2", "Combo2"}) control(name).setVisible(true);
    LayoutBoxes();
}

void TechAss::HideBoxes() {
    for (const char* name : {"Label14", "Label2", "Combo2"}) control(name).setVisible(false);
    for (int i = 0; i < 5; ++i) control("TAConvDrop", i).setVisible(false);
    for (int i = 0; i < kMaxBoxes; ++i) {
        Control& box = control("TAConvTB", i);
        control("TAConvLab", i).setVisible(false);
        box.setVisible(false);
        box.setText("");
        box.setBackColor(kBoxGrey);
    }
    for (int i = 0; i < 3; ++i) control("TAeq", i).setVisible(false);
    // A box that had focus was just hidden, so focus moves to the window before anything is laid
    // out.
    releaseHiddenFocus();
}

void TechAss::LayoutBoxes() {
    for (int i = 0; i < state_.TABoxCount && i < kMaxBoxes; ++i) {
        control("TAConvLab", i).setVisible(true);
        control("TAConvTB", i).setVisible(true);
    }
    // One "=" per pair of boxes: 4 boxes show 2, 5 boxes also show 2, with at most 3.
    for (int i = 0; i < state_.TABoxCount / 2 && i < 3; ++i) control("TAeq", i).setVisible(true);
    if (control("TAConvTB", 0).visible()) control("TAConvTB", 0).setFocus();
}

void TechAss::TAConvTB_GotFocus(int index) {
    for (int i = 0; i < state_.TABoxCount && i < kMaxBoxes; ++i) {
        if (i != index) control("TAConvTB", i).setBackColor(kBoxGrey);
    }
    Control& box = control("TAConvTB", index);
    // Selecting all means typing replaces the box's value rather than adding to it.
    box.selectAll();
    box.setBackColor(kWhite);
    state_.TAActiveBox = index;
}

void TechAss::TAConvTB_KeyPress(int index, int& keyAscii) {
    // Backspace, digits and '-' anywhere are allowed; '.' is allowed only while the box has none,
    // so "1.2" refuses a second point.
    const bool accepted =
        keyAscii == 8 || keyAscii == '-' || (keyAscii >= '0' && keyAscii <= '9') ||
        (keyAscii == '.' && control("TAConvTB", index).text().find('.') == std::string::npos);
    if (!accepted) keyAscii = 0;
}

void TechAss::TAConvTB_Change(int index) {
    // setText on the other boxes raises their Change too; returning for any box but the active one
    // stops the results from converting again.
    if (index != state_.TAActiveBox || state_.TAConversion == kWireGaugeType) return;
    const auto value = parseNumber(control("TAConvTB", index).text(), kConversionNumbers);
    // Text that is not yet a number, such as "" or "-", leaves the other boxes unchanged.
    if (!value) return;
    for (int j = 0; j < state_.TABoxCount && j < kMaxBoxes; ++j) {
        if (j == index) continue;
        // A result beyond the range of a double leaves its box as it was.
        const auto text = formatWith(convertUnit(state_.TAConversion, index, j, *value), state_.TAFormat);
        if (text) control("TAConvTB", j).setText(*text);
    }
    RemoveTrail();
}

void TechAss::RemoveTrail() {
    if (state_.TADecimals == 0) return;
    for (int i = 0; i < state_.TABoxCount && i < kMaxBoxes; ++i) {
        // The active box is skipped so the user's own text is never rewritten while they type in
        // it.
        if (i == state_.TAActiveBox) continue;
        Control& box = control("TAConvTB", i);
        box.setText(removeTrail(box.text(), state_.TADecimals));
    }
}

void TechAss::Combo2_Click() {
    const auto decimals = parseNumber(control("Combo2").text(), kConversionNumbers);
    if (!decimals) return;
    // The list text "3" sets 3 decimals, and DecFormat then builds the format from that count.
    state_.TADecimals = static_cast<int>(*decimals);
    DecFormat();
}

void TechAss::DecFormat() {
    state_.TAFormat = decimalFormat(state_.TADecimals);
    for (int i = 0; i < state_.TABoxCount && i < kMaxBoxes; ++i) {
        Control& box = control("TAConvTB", i);
        if (box.text().empty()) continue;
        // Text that is not a number is left as it is.
        const auto value = parseNumber(box.text(), kConversionNumbers);
        if (!value) continue;
        // Zero is written as "0" whatever the format.
        const auto text = *value == 0 ? std::optional<std::string>("0") : formatWith(*value, state_.TAFormat);
        if (text) box.setText(*text);
    }
    RemoveTrail();
}

}  // namespace pv
