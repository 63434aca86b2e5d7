#pragma once

// What the enquiry's panels ask of the catalogue's pages. The page commands sit above the enquiry
// and call into it; these requests go the other way, so the enquiry names them here and the
// wiring hands it the commands' answer.

namespace pv {

class PageRequests {
  public:
    virtual ~PageRequests() = default;
    // As the toolbar's "osm_enquiry": the enquiry list comes up.
    virtual void showEnquiry() = 0;
    // As "osm_updatenow": the catalogue's update page opens.
    virtual void updateNow() = 0;
};

}  // namespace pv
