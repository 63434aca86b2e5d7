#pragma once

// How the window and its web page are drawn. Without a graphics card (a virtual screen, a
// software OpenGL) drawing through OpenGL costs the processor far more than drawing in
// software, so the program then draws in software.

namespace pv::qt {

// Call after the application exists and before any window or web page is made. Leaves alone
// what the user chose (QT_QUICK_BACKEND, QSG_RHI_BACKEND, PV_RENDERING=opengl|software).
void chooseRendering();

}  // namespace pv::qt
