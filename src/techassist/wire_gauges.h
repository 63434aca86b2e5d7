#pragma once

// The wire-size lookup table: wire numbers with their Standard Wire Gauge and American Wire
// Gauge diameters, one row per size.

#include <array>
#include <string>
#include <vector>

namespace pv {

inline constexpr int kGaugeRows = 63;
inline constexpr int kGaugeLists = 5;

// The five lists' items in display order: wire number, SWG inches, SWG millimetres (computed
// from the inches), AWG inches, AWG millimetres. Every list holds kGaugeRows items.
std::array<std::vector<std::string>, kGaugeLists> gaugeColumns();

}  // namespace pv
