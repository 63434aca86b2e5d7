#pragma once

// The design of the Technical Assistant window: every control with its kind, container,
// position in twips within that container, size, design caption, colour and looks.

#include <vector>

#include "platform/control_design.h"

namespace pv {

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBoxGrey{224, 224, 224};

// In creation order, containers before what they contain.
const std::vector<ControlDesign>& techAssDesign();

}  // namespace pv
