#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pv {

// A window timer: while enabled it ticks every interval on the user-interface thread.
class Timer {
public:
    virtual ~Timer() = default;
    virtual const std::string& name() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
    virtual int interval() const = 0;  // milliseconds
};

class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> createTimer(const std::string& name, int intervalMs,
                                               std::function<void()> onTick) = 0;
};

}  // namespace pv
