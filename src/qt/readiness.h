#pragma once

// When the program has started for the user: the main window on screen, and the frame movie,
// the page and the bottom bar each showing a frame of its movie.

#include <functional>

namespace pv::qt {

class DesktopProgram;

// True once the main window is shown and its three first movies have shown a frame (at once
// with stand-in players).
bool startedForTheUser(DesktopProgram& program);

// Calls done(true) as soon as startedForTheUser holds, or done(false) after timeoutMs.
void whenStarted(DesktopProgram& program, int timeoutMs, std::function<void(bool started)> done);

}  // namespace pv::qt
