#pragma once

// Turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) into a call on the event
// loop, so that the program ends as its own Quit ends it: every window and helper process closed,
// the single-copy lock released. A signal handler itself may do next to nothing, hence the pipe.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace pv::qt {

class QuitOnSignals final : public QObject {
  public:
    // Only one at a time: the handlers are the process's. quit runs once per signal received.
    explicit QuitOnSignals(std::function<void()> quit);
    ~QuitOnSignals() override;
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

    // Whether the handlers were put in place (a pipe could be made).
    bool installed() const { return notifier_ != nullptr; }

  private:
    void receive();

    std::function<void()> quit_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace pv::qt
