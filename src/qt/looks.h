#pragma once

// Design details of a few controls that the control model does not carry: how they look.

#include <optional>
#include <string>

#include "platform/control.h"

namespace pv::qt {

struct Look {
    std::optional<Rgb> background;  // painted whatever the model's colour
    bool framed = false;            // a plain single border
    bool alignRight = false;
};

Look lookOf(const std::string& controlName);

}  // namespace pv::qt
