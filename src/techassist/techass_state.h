#pragma once

// The Technical Assistant's settings and position. They outlive the window, which is unloaded when
// the user closes it and loaded again when it is next opened.

#include <string>

namespace pv {

struct TechAssState {
    int TADecimals = 0;    // 3 once the main window has loaded
    std::string TAFormat;  // "0.000" once the main window has loaded
    int TAActiveBox = 0;
    int TABoxCount = 0;
    int TAFunction = 0;    // -1 once the main window has loaded
    int TAConversion = 0;  // -1 once the main window has loaded
    int TASavedTop = 0;
    int TASavedLeft = 0;
};

}  // namespace pv
