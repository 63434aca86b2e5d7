#pragma once

#include "platform/file_error.h"

namespace pv {

class App;

// The main window's load sequence, run once when start-up first touches the window. A second
// copy of the program is refused here and the program ends (app.ended). A catalogue index that
// cannot be read stops the load and is returned.
FileStatus Form_Load(App& app);
// The user closes the main window.
void Form_Unload(App& app);

// The mouse hook over the main window; its reports go to the About box's menu.
void RegisterMouseHook(App& app);
void RemoveMouseHook(App& app);

// Applies the layout of the main window for the screen and loads each player's fixed movie.
void placeControlsAndMovies(App& app);

}  // namespace pv
