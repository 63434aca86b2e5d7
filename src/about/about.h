#pragma once

// The right-button menu and the About box.

#include <string>

namespace pv {
class App;
}

namespace pv::about {

// The mouse message of the right button being released.
inline constexpr long kRightButtonUp = 517;

void wireAbout(App& app);  // gives RTimer its tick
// The mouse hook's report: keeps the message and lets RTimer look at it.
void MouseHookProc(App& app, long message);
// Shows the menu once a right-button release was reported; otherwise keeps polling.
void RTimer_Timer(App& app);
void mnuAbout_Click(App& app);

// The About box's text, lines joined by CR LF.
std::string aboutText(const std::string& versionText, const std::string& webAddress);

}  // namespace pv::about
