/*
 * Builds a window's controls from its design table, row by row, and gives each its design through
 * applyDesign, which can also be called alone to put a made control back to its design.
 */
#include "platform/control_design.h"

#include <stdexcept>

namespace pv {

void addDesignedControls(Window& window, const std::vector<ControlDesign>& design) {
    for (const ControlDesign& row : design) {
        Control* parent = nullptr;
        if (!row.parent.empty()) {
            // Only controls made by earlier rows can be found, so a row must follow its
            // container's row.
            parent = window.find(row.parent);
            if (!parent) {
                throw std::logic_error(window.name() + " design: " + row.name + " names the container " +
                                       row.parent + ", which is not made before it");
            }
        }
        Control& control = window.add(parent, row.name, row.kind);
        // Both decide which widget a front end makes, so they come before anything it is told.
        control.setLooks(row.looks);
        control.setMultiLine(row.multiLine);
        applyDesign(control, row);
    }
}

void applyDesign(Control& control, const ControlDesign& design) {
    // An unset place or size keeps the control's current value.
    control.move(design.left.value_or(control.left()), design.top.value_or(control.top()),
                 design.width.value_or(control.width()), design.height.value_or(control.height()));
    control.setCaption(design.caption);
    control.setText(design.text);
    control.setBackColor(design.backColor);
    control.setFontSize(design.fontSize);
    control.setVisible(design.visible);
}

}  // namespace pv
