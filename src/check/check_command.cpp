/*
 * Runs the installation check on one folder, writes each finding's text to out and a one-line
 * summary to err, and returns 0 when nothing was found, 1 otherwise.
 */
#include "check/check_command.h"

#include <ostream>

#include "check/installation_check.h"

namespace pv::check {

int runCheckCommand(const std::string& program, const std::string& folder, std::ostream& out,
                    std::ostream& err) {
    const CheckReport report = checkInstallation(folder);
    for (const Finding& finding : report.findings) out << finding.text() << "\n";
    // Flushed before the summary so the findings come first when both streams share a terminal.
    out.flush();

    const std::size_t count = report.findings.size();
    err << program << ": " << folder << ": ";
    if (count == 0) {
        err << "no findings (" << report.moviesChecked << " movies checked)\n";
        return 0;
    }
    err << count << (count == 1 ? " finding" : " findings");
    if (report.notChecked.empty()) {
        err << " (" << report.moviesChecked << " movies checked)\n";
    } else {
        // When something went unchecked, that text replaces the movie count.
        err << "; " << report.notChecked << "\n";
    }
    return 1;
}

}  // namespace pv::check
