#pragma once

namespace pv {

class App;

// Gives each timer of the main window its tick.
void wireTimers(App& app);

}  // namespace pv
