#pragma once

// The right-button menu and the About box.

#include <string>

#include "platform/desktop.h"
#include "platform/timer.h"
#include "startup/app_state.h"

namespace pv::about {

// The mouse message of the right button being released.
inline constexpr long kRightButtonUp = 517;

// The mouse hook's report: keeps the message and lets RTimer look at it.
void MouseHookProc(MouseHookState& state, Timer& RTimer, long message);
// Shows the menu once a right-button release was reported; otherwise keeps polling.
void RTimer_Timer(const MouseHookState& state, Timer& RTimer, Dialogs& dialogs,
                  const Installation& installation);
void mnuAbout_Click(Dialogs& dialogs, const Installation& installation);

// The About box's text, lines joined by CR LF.
std::string aboutText(const std::string& versionText, const std::string& webAddress);

}  // namespace pv::about
