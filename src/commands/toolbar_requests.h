#pragma once

// The page commands' answer to the enquiry's requests.

#include "mainwindow/page_requests.h"

namespace pv {
class App;
}

namespace pv::commands {

class ToolbarRequests final : public PageRequests {
  public:
    explicit ToolbarRequests(App& app) : app_(app) {}
    void showEnquiry() override;
    void updateNow() override;

  private:
    App& app_;
};

}  // namespace pv::commands
