// The in-memory player keeps to the player contract; the test stands in for its movie.

#include <memory>

#include "headless/headless_player.h"
#include "support/player_contract.h"

namespace pv::headless {
namespace {

class HeadlessMaker {
  public:
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}

    PlayerModel& player() { return player_; }
    std::string movie() { return "/x/resources/contract.swf"; }
    // No movie is read: the player hears its length as a movie would tell it.
    void loaded() { player_.frameCountKnown(pv::testing::kContractFrames); }
    void settle() {}

  private:
    EventLog log_;
    HeadlessPlayer player_{"MainFlash", "MainFlashCont", log_};
};

}  // namespace
}  // namespace pv::headless

namespace pv::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, PlayerContract, headless::HeadlessMaker);
}  // namespace pv::testing
