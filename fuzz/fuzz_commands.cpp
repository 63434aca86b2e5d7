// Command sequences on the whole program started on the demo installation: the fuzzer's bytes
// choose each step (a player's word with its argument, a key, a click, typing, a list choice, a
// message-box answer, an outside window, time passing), and the invariants of the random-session
// soak test are checked after every step. The program is kept from one input to the next
// (support/kept_program.h says how a failure replays).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/fuzz_support.h"
#include "support/kept_program.h"

using namespace pv;

// Allocation stacks cost a sixth of the run's time; a failure replays with ASAN_OPTIONS set.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=0";
}

namespace {

hardening::Session& session() {
    static hardening::Session* const shared = [] {
        auto* session = new hardening::Session(PV_DEMO_DIR);
        session->restartOnEnd = false;
        // PV_FUZZ_SHELL_CHECK=0 leaves out the check of what reaches the shell, so that a long run
        // goes on past a known fault there.
        const char* value = std::getenv("PV_FUZZ_SHELL_CHECK");
        session->checkShellTargets = !value || std::string(value) != "0";
        session->longestVisit = 60;  // short visits keep each input fast; many steps still fill the tables
        session->keepPlayerCalls = false;  // building and dropping them took a third of each step
        return session;
    }();
    return *shared;
}

void runSteps(std::string_view input) {
    FuzzedDataProvider provider(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    fuzz::FuzzChoices choices(provider);
    // On the kept program a long text stays in the tables for many inputs, and every step then
    // moves it; the soak test takes the 200,000-character texts.
    choices.longestText = 20000;
    hardening::Session& s = session();
    for (int step = 1; step <= 256 && !choices.exhausted() && !s.ended(); ++step) {
        const std::string fault = s.step(choices);
        if (!fault.empty()) {
            fuzz::fail(fault + "\n  at step " + std::to_string(step) + ": " +
                       hardening::describe(s.lastStep()));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::KeptProgram kept(128,
                                  {[] { session().restart(); }, [] { return session().ended(); }, runSteps});
    kept.run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
