#pragma once

// The design of the main window "Form1": every control with its kind, container, texts, colours
// and looks, in the order the window makes them. Where the controls go on the screen is the
// load's to say (mainwindow/layout.h): the design leaves their places and sizes open.

#include <vector>

#include "platform/control_design.h"

namespace pv {

// In creation order, containers before what they contain; later rows lie above earlier ones
// among controls of equal z-order.
const std::vector<ControlDesign>& form1Design();

}  // namespace pv
