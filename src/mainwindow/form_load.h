#pragma once

namespace pv {

class App;

// The main window's load sequence, run once when start-up first touches the window.
void Form_Load(App& app);
// The user closes the main window.
void Form_Unload(App& app);

}  // namespace pv
