/*
 * Main window load and unload steps; both leave the program unchanged.
 */
#include "mainwindow/form_load.h"

#include "mainwindow/app.h"

namespace pv {

void Form_Load(App&) {}
void Form_Unload(App&) {}

}  // namespace pv
