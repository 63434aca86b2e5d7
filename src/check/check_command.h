#pragma once

// `partvane --check INSTALL_DIR`: one line per finding on standard output ("FILE: what is wrong"),
// a summary on standard error; exit status 0 when the installation is clean, 1 with findings.

#include <iosfwd>
#include <string>

namespace pv::check {

int runCheckCommand(const std::string& program, const std::string& folder, std::ostream& out,
                    std::ostream& err);

}  // namespace pv::check
