#pragma once

// The application state and the Technical Assistant's as JSON, variable by variable, for the driver's "get".

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/app.h"
#include "startup/app_state.h"
#include "techassist/techass_state.h"

namespace pv::headless {

// The variable's value; tables as arrays indexed from 0 (a two-dimensional table as an array of
// rows). Nothing for a name that is not a state variable.
std::optional<nlohmann::json> stateValue(const AppState& state, const TechAssState& techAss,
                                         const std::string& name);

// Every variable's name, in declaration order.
const std::vector<std::string>& stateNames();

// What a running program holds, for the suites that watch one from outside: every state variable,
// each player's movie and frame, which panels show, the search and history lists, the Technical
// Assistant's readout.
nlohmann::json programSnapshot(const App& app);

}  // namespace pv::headless
