/*
 * Passes the enquiry's requests on as the frame movie's osm_enquiry command and as osmUpdateNow.
 */
#include "commands/toolbar_requests.h"

#include "commands/dispatch.h"
#include "commands/navigation.h"

namespace pv::commands {

void ToolbarRequests::showEnquiry() {
    flashy_FSCommand(app_, "osm_enquiry", "");
}

void ToolbarRequests::updateNow() {
    osmUpdateNow(app_);
}

}  // namespace pv::commands
