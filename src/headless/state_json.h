#pragma once

// The application state and the Technical Assistant's as JSON, variable by variable, for the driver's "get".

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "startup/app_state.h"
#include "techassist/techass_state.h"

namespace pv::headless {

// The variable's value; tables as arrays indexed from 0 (a two-dimensional table as an array of
// rows). Nothing for a name that is not a state variable.
std::optional<nlohmann::json> stateValue(const AppState& state, const TechAssState& techAss,
                                         const std::string& name);

// Every variable's name, in declaration order.
const std::vector<std::string>& stateNames();

}  // namespace pv::headless
