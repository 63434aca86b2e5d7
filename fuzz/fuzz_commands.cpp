// Command sequences on the whole program started on the demo installation: the fuzzer's bytes
// choose each step (a player's word with its argument, a key, a click, typing, a list choice, a
// message-box answer, an outside window, time passing), and the invariants of the random-session
// soak test are checked after every step.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/fuzz_support.h"

using namespace pv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    fuzz::FuzzChoices choices(provider);
    // One session for the process; each input gets a new program started on the installation.
    static hardening::Session* const shared = [] {
        auto* session = new hardening::Session(PV_DEMO_DIR);
        session->restartOnEnd = false;
        // PV_FUZZ_SHELL_CHECK=0 leaves out the check of what reaches the shell, so that a long run
        // goes on past a known fault there.
        const char* value = std::getenv("PV_FUZZ_SHELL_CHECK");
        session->checkShellTargets = !value || std::string(value) != "0";
        session->longestVisit = 60;  // short visits keep each input fast; many steps still fill the tables
        return session;
    }();
    hardening::Session& session = *shared;
    session.restart();
    for (int step = 1; step <= 256 && !choices.exhausted() && !session.ended(); ++step) {
        const std::string fault = session.step(choices);
        if (!fault.empty()) {
            fuzz::fail(fault + "\n  at step " + std::to_string(step) + ": " +
                       hardening::describe(session.lastStep()));
        }
    }
    return 0;
}
