/*
 * Timers on a virtual clock. Each timer puts a pointer to its own `Entry` in the clock's list when
 * created and removes it when destroyed, so the clock only walks live timers. `advance` keeps
 * running the earliest due enabled tick until none falls due by the target time.
 */
#include "headless/virtual_clock.h"

#include <algorithm>

namespace pv::headless {

class VirtualTimer final : public Timer {
  public:
    VirtualTimer(VirtualClock& clock, VirtualClock::Entry entry) : clock_(clock), entry_(std::move(entry)) {
        clock_.entries_.push_back(&entry_);
    }
    ~VirtualTimer() override {
        auto& all = clock_.entries_;
        all.erase(std::remove(all.begin(), all.end(), &entry_), all.end());
    }
    const std::string& name() const override { return entry_.name; }
    void setEnabled(bool enabled) override {
        // Enabling a disabled timer schedules its first tick one interval from now, at least 1 ms,
        // so an interval of 0 becomes 1. Enabling one that is already enabled keeps its due time.
        if (enabled && !entry_.enabled) entry_.due = clock_.now() + std::max(1, entry_.interval);
        entry_.enabled = enabled;
    }
    bool enabled() const override { return entry_.enabled; }
    int interval() const override { return entry_.interval; }

  private:
    VirtualClock& clock_;
    VirtualClock::Entry entry_;
};

std::unique_ptr<Timer> VirtualClock::createTimer(const std::string& name, int intervalMs,
                                                 std::function<void()> onTick) {
    Entry entry;
    entry.name = name;
    entry.interval = intervalMs;
    entry.onTick = std::move(onTick);
    return std::make_unique<VirtualTimer>(*this, std::move(entry));
}

void VirtualClock::advance(long long milliseconds) {
    const long long target = now_ + std::max(0LL, milliseconds);
    for (;;) {
        Entry* next = nullptr;
        for (Entry* e : entries_) {
            // The strict `<` keeps the first-registered entry among equal due times.
            if (e->enabled && e->due <= target && (!next || e->due < next->due)) next = e;
        }
        if (!next) break;
        // After a `block`, a due time can lie behind `now_`; the overdue tick runs at `now_` and
        // time never goes back.
        now_ = std::max(now_, next->due);
        // The next tick counts from this one; a tick overdue after a block runs once.
        next->due = now_ + std::max(1, next->interval);
        // The next entry is chosen afresh after each tick, so timers a handler creates, destroys
        // or enables are seen on the next pass.
        if (next->onTick) next->onTick();
    }
    // A negative advance is treated as 0.
    now_ = target;
}

}  // namespace pv::headless
