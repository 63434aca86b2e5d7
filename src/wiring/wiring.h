#pragma once

namespace pv {

class App;

// Connects every event of the main window (players' commands and focus, keys, control events,
// timer ticks) to the subsystem that handles it.
void wireMainWindow(App& app);

}  // namespace pv
