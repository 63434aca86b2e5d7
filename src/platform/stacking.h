#pragma once

// How the controls of a window lie over one another, for every front end alike: among siblings
// the higher z-order is in front and, among equals, the one made later; a control inside a
// container lies where its container lies, whatever its own z-order.

#include "platform/control.h"

namespace pv {

// For two children of one container: whether a is drawn beneath b.
bool drawnBeneath(const Control& a, const Control& b);

// For any two controls of one window: whether a is drawn beneath b. A container is beneath what
// it contains.
bool stackedBeneath(const Control& a, const Control& b);

}  // namespace pv
