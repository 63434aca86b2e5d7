#pragma once

// Timers on a virtual clock: time passes only when told, and due ticks run in time order (timers
// due at the same moment in the order they were created).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/timer.h"

namespace pv::headless {

class VirtualClock final : public TimerFactory {
  public:
    std::unique_ptr<Timer> createTimer(const std::string& name, int intervalMs,
                                       std::function<void()> onTick) override;

    long long now() const { return now_; }
    // Lets time pass, running every tick that falls due on the way.
    void advance(long long milliseconds);
    // Time passes with the program blocked: no tick runs; overdue timers tick once afterwards.
    void block(long long milliseconds) { now_ += milliseconds; }

    struct Entry;

  private:
    friend class VirtualTimer;
    std::vector<Entry*> entries_;
    long long now_ = 0;
};

struct VirtualClock::Entry {
    std::string name;
    int interval = 0;
    std::function<void()> onTick;
    bool enabled = false;
    long long due = 0;
};

}  // namespace pv::headless
