#pragma once

// The right-button menu and the About box.

#include <string>

namespace pv {
class App;
}

namespace pv::about {

void wireAbout(App& app);  // gives RTimer its tick
void RTimer_Timer(App& app);
void mnuAbout_Click(App& app);

}  // namespace pv::about
