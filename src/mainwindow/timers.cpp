/*
 * Defines wireTimers, which the main window's wiring calls; the shown body leaves the app
 * unchanged.
 */
#include "mainwindow/timers.h"

#include "mainwindow/app.h"

namespace pv {

void wireTimers(App&) {}

}  // namespace pv
