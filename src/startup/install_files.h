#pragma once

// The installation's settings files, read once at start-up into the application state: the movie
// form and release details (krf.ini), the enquiry address (resources/krdet.txt) and the user's
// own details (Partvane.ini, optional).

#include <string>

#include "platform/file_error.h"
#include "startup/app_state.h"

namespace pv {

// The program's folder as AppDir: one trailing "/" dropped, so "/" gives "" and every path is
// AppDir + "/name".
std::string appDirFrom(std::string folder);

// The display factor for a screen's pixels per inch: 96 gives 1, 120 gives 1.25, 144 gives 1.5,
// 192 gives 2; any other value 1.
double dpiFactorFor(int pixelsPerInch);

// Each reader leaves the state untouched when it reports a fault.
FileStatus readKrfIni(const std::string& appDir, Installation& installation);
FileStatus readEnquiryAddress(const std::string& appDir, Installation& installation);  // resources/krdet.txt
// Optional: a missing file leaves the details empty; a short or faulty file fills the fields
// read before the fault.
void readUserDetails(const std::string& appDir, UserDetails& user);

// The same from a file's decoded text; fileName names it in messages.
FileStatus readKrfIniText(const std::string& fileName, std::string text, Installation& installation);
FileStatus readEnquiryAddressText(const std::string& fileName, std::string text, Installation& installation);
void readUserDetailsText(const std::string& fileName, std::string text, UserDetails& user);

// krf.ini, then resources/krdet.txt, then Partvane.ini when present. The first fault of a required
// file stops the reading and is returned.
FileStatus readInstallation(const std::string& appDir, AppState& state);

}  // namespace pv
