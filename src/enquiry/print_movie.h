#pragma once

// The print player: the print movies get their data as movie variables and print themselves.

#include <string>

namespace pv {
class App;
}

namespace pv::enquiry {

// Empties the print player, then loads the named print movie of the resources folder in the
// installation's movie form.
void loadPrintMovie(App& app, const std::string& name);
// The thirteen header variables shared by the printed enquiry and the printed feedback form.
void setPrintHeader(App& app);

}  // namespace pv::enquiry
