#pragma once

// Escape does what the Close of the thing in front does: the Technical Assistant closes as by
// its close box; in the main window the frontmost panel whose movie has a Close is put away as
// that Close puts it away.

namespace pv {
class App;
class Window;
}  // namespace pv

namespace pv::qt {

// True when Escape closed something (the key is then taken).
bool closeOnEscape(App& app, Window& window);

}  // namespace pv::qt
