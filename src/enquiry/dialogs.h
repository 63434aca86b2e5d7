#pragma once

// The enquiry's message boxes: refusals (OK, question icon) and questions (Yes/No, No the
// default).

#include <string>

namespace pv {
class App;
}

namespace pv::enquiry {

void tell(App& app, const std::string& message, const std::string& title);
// True only when the user answers Yes.
bool confirm(App& app, const std::string& message, const std::string& title);
// The outputs need at least one row; says so when there is none.
bool hasItems(App& app);

}  // namespace pv::enquiry
