#pragma once

// Window timers on QTimer.

#include "platform/timer.h"

namespace pv::qt {

class QtTimers final : public TimerFactory {
  public:
    std::unique_ptr<Timer> createTimer(const std::string& name, int intervalMs,
                                       std::function<void()> onTick) override;
};

}  // namespace pv::qt
