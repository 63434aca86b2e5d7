#pragma once

// The design of the Technical Assistant window: every control with its kind, container,
// position in twips within that container, size and design caption.

#include <string>
#include <vector>

#include "platform/control.h"

namespace pv {

struct ControlDesign {
    std::string name;
    ControlKind kind;
    std::string parent;  // empty for the window itself
    double left;
    double top;
    double width;
    double height;
    std::string caption;
    Rgb backColor;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBoxGrey{224, 224, 224};

// In creation order, containers before what they contain.
const std::vector<ControlDesign>& techAssDesign();

}  // namespace pv
