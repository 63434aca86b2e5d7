#pragma once

// A window's design table: one row per control with everything the window is drawn with before
// the program changes it (kind, container, place, texts, colours and looks). Plain data, so that
// any front end can read a window from its table alone.

#include <optional>
#include <string>
#include <vector>

#include "platform/control.h"

namespace pv {

struct ControlDesign {
    std::string name{};
    ControlKind kind;
    std::string parent{};  // empty for the window itself
    // Twips within the parent; none where the program places the control, or for a size the
    // control finds for itself.
    std::optional<double> left{};
    std::optional<double> top{};
    std::optional<double> width{};
    std::optional<double> height{};
    std::string caption{};
    Rgb backColor{};
    Looks looks{};
    std::string text{};
    bool visible = true;
    bool multiLine = false;
    double fontSize = kDesignFontSize;
};

// Makes every control of the table in the window, in the table's order (containers first), and
// gives each its design. A parent named but not yet made is a fault of the table: it throws.
void addDesignedControls(Window& window, const std::vector<ControlDesign>& design);

// Puts a made control back to its design: place, texts, colour, visibility, font.
void applyDesign(Control& control, const ControlDesign& design);

}  // namespace pv
