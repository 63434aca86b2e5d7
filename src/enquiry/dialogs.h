#pragma once

// The enquiry's message boxes: refusals (OK, question icon) and questions (Yes/No, No the
// default).

#include <string>

#include "platform/desktop.h"
#include "startup/app_state.h"

namespace pv::enquiry {

void tell(Dialogs& dialogs, const std::string& message, const std::string& title);
// True only when the user answers Yes.
bool confirm(Dialogs& dialogs, const std::string& message, const std::string& title);
// The outputs need at least one row; says so when there is none.
bool hasItems(const EnquiryState& enquiry, Dialogs& dialogs);

}  // namespace pv::enquiry
