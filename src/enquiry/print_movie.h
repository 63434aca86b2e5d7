#pragma once

// The print player: the print movies get their data as movie variables and print themselves.

#include <string>

#include "platform/desktop.h"
#include "platform/movie_player.h"
#include "startup/app_state.h"

namespace pv::enquiry {

// Empties the print player, then loads the named print movie of the resources folder in the
// installation's movie form.
void loadPrintMovie(MoviePlayer& print, const Installation& installation, const std::string& name);
// The thirteen header variables shared by the printed enquiry and the printed feedback form.
void setPrintHeader(MoviePlayer& print, const EnquiryState& enquiry, const Installation& installation,
                    const UserDetails& user, Environment& environment);

}  // namespace pv::enquiry
