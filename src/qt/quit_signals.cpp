#include "qt/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace pv::qt {

namespace {

constexpr std::array kQuitSignals = {SIGTERM, SIGINT, SIGHUP};

// The write end for the handler; a handler can reach nothing else.
std::atomic<int> signalPipeWriteEnd{-1};

extern "C" void onQuitSignal(int signal) {
    const int saved = errno;
    const int fd = signalPipeWriteEnd.load();
    const unsigned char byte = static_cast<unsigned char>(signal);
    if (fd >= 0) {
        const ssize_t written = write(fd, &byte, 1);
        static_cast<void>(written);  // a full pipe already holds a request to end
    }
    errno = saved;
}

void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

QuitOnSignals::QuitOnSignals(std::function<void()> quit) : quit_(std::move(quit)) {
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    signalPipeWriteEnd.store(pipe_[1]);
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { receive(); });
    for (int signal : kQuitSignals) setHandler(signal, onQuitSignal);
}

QuitOnSignals::~QuitOnSignals() {
    if (!notifier_) return;
    for (int signal : kQuitSignals) setHandler(signal, SIG_DFL);
    signalPipeWriteEnd.store(-1);
    close(pipe_[0]);
    close(pipe_[1]);
}

void QuitOnSignals::receive() {
    unsigned char byte = 0;
    bool received = false;
    while (read(pipe_[0], &byte, 1) == 1) received = true;
    if (received && quit_) quit_();
}

}  // namespace pv::qt
