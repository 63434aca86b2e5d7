#include "qt/timers.h"

#include <QTimer>

namespace pv::qt {

namespace {

class QtTimer final : public Timer {
  public:
    QtTimer(std::string name, int intervalMs, std::function<void()> onTick)
        : name_(std::move(name)), onTick_(std::move(onTick)) {
        timer_.setInterval(intervalMs);
        timer_.setTimerType(intervalMs < 100 ? Qt::PreciseTimer : Qt::CoarseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }

    const std::string& name() const override { return name_; }
    void setEnabled(bool enabled) override {
        if (enabled == timer_.isActive()) return;
        if (enabled) {
            timer_.start();
        } else {
            timer_.stop();
        }
    }
    bool enabled() const override { return timer_.isActive(); }
    int interval() const override { return timer_.interval(); }

  private:
    // A tick that waits on a message box or lets events run must not be entered again by the
    // next one.
    void tick() {
        if (ticking_) return;
        ticking_ = true;
        if (onTick_) onTick_();
        ticking_ = false;
    }

    std::string name_;
    std::function<void()> onTick_;
    QTimer timer_;
    bool ticking_ = false;
};

}  // namespace

std::unique_ptr<Timer> QtTimers::createTimer(const std::string& name, int intervalMs,
                                             std::function<void()> onTick) {
    return std::make_unique<QtTimer>(name, intervalMs, std::move(onTick));
}

}  // namespace pv::qt
