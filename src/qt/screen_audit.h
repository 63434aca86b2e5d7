#pragma once

// Compares what the user sees with what the program holds: every control the program shows is
// a visible widget at its placed rectangle, stacked as the program stacks it and showing its whole
// caption; every control it hides is out of sight; each shown player shows the movie and frame
// the program gave it. The GUI tests and the end-to-end suite (through the state file) run it
// after every step.

#include <string>
#include <vector>

namespace pv::qt {

class DesktopProgram;

// One sentence per difference, naming the window, the control and what was expected; empty when
// the screen agrees with the program.
std::vector<std::string> auditScreen(DesktopProgram& program);

}  // namespace pv::qt
