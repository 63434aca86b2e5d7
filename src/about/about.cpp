#include "about/about.h"

#include "mainwindow/app.h"

namespace pv::about {

void wireAbout(App&) {}
void RTimer_Timer(App&) {}
void mnuAbout_Click(App&) {}

}  // namespace pv::about
