// A long random session on the demo installation: every player's words with good, boundary and
// nonsense arguments, keys, clicks, typing, list choices, message-box answers and time, with the
// program's invariants checked after every step. PV_SOAK_SEED and PV_SOAK_STEPS replay or lengthen
// a run; a failure prints both with the step that broke.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hardening/random_session.h"

namespace pv {
namespace {

constexpr std::uint64_t kDefaultSeed = 20240601;

#if defined(__SANITIZE_ADDRESS__)
constexpr long long kDefaultSteps = 20000;  // the sanitizers slow every step several times
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long long kDefaultSteps = 20000;
#else
constexpr long long kDefaultSteps = 100000;
#endif
#else
constexpr long long kDefaultSteps = 100000;
#endif

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::strtoull(text, nullptr, 10);
}

TEST(Soak, RandomSessionKeepsEveryInvariant) {
    const std::uint64_t seed = fromEnvironment("PV_SOAK_SEED", kDefaultSeed);
    const auto steps = static_cast<long long>(fromEnvironment("PV_SOAK_STEPS", kDefaultSteps));
    hardening::RandomChoices choices(seed);
    hardening::Session session(PV_DEMO_DIR);

    for (long long step = 1; step <= steps; ++step) {
        const std::string fault = session.step(choices);
        ASSERT_TRUE(fault.empty()) << fault << "\n  at step " << step << " of seed " << seed << ": "
                                   << hardening::describe(session.lastStep())
                                   << "\n  replay with PV_SOAK_SEED=" << seed << " PV_SOAK_STEPS=" << step;
    }

    const auto& f = session.figures();
    std::printf(
        "soak: seed %llu, %lld steps (%lld commands), %lld restarts, max EnqCount %d, max HistCount %d, "
        "%lld history resets, %lld message boxes, %lld shell opens, %lld pastes; rows: %lld added, %lld "
        "deleted, "
        "%lld amended, %lld clears\n",
        static_cast<unsigned long long>(seed), f.steps, f.commands, f.restarts, f.maxEnqCount, f.maxHistCount,
        f.historyResets, f.messageBoxes, f.shellOpens, f.pastes, f.rowsAdded, f.rowsDeleted, f.rowsAmended,
        f.clears);
}

}  // namespace
}  // namespace pv
