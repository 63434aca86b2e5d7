#pragma once

// For the end-to-end tests: the core's state written as JSON to a file whenever it changes, so a
// test that drives the program with real clicks and keys can see what the clicks did. Off unless
// --state-file names the file.

#include <QString>

namespace pv::qt {

class DesktopProgram;

void writeStateFileWhileRunning(DesktopProgram& program, const QString& file);

}  // namespace pv::qt
