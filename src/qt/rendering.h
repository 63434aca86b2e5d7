#pragma once

// How the window and its web page are drawn. Without a graphics card (a virtual screen, a
// software OpenGL) drawing through OpenGL costs the processor far more than drawing in
// software, so the program then draws in software.

#include <string>

namespace pv::qt {

// Call after the application exists and before any window or web page is made. chosen: the
// user's --rendering ("opengl", "software", or empty to decide here). Leaves alone what the user
// chose through Qt itself (QT_QUICK_BACKEND, QSG_RHI_BACKEND).
void chooseRendering(const std::string& chosen);

}  // namespace pv::qt
