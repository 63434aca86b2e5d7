#pragma once

// Start-up as the user sees it: from the moment the main window shows, the catalogue's own
// background covers it until its first movies are drawn and the load's hidden parts have gone,
// so neither a blank window nor anything the load hides is ever seen.

namespace pv::qt {

class DesktopProgram;

// Covers the main window of a program whose movies are still to draw; the cover goes by itself.
void coverUntilStarted(DesktopProgram& program);

}  // namespace pv::qt
