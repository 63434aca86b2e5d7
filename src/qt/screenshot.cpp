/*
 * Waits settleMs on a single-shot timer. It then polls every kCoverPollMs while a visible child
 * marked "overlay" still covers the window. Finally it grabs the window into a PNG and passes the
 * result to done. Both timers use the window as context, so they run only while it exists.
 */
#include "qt/screenshot.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <iostream>

#include "qt/text_conv.h"

namespace pv::qt {

namespace {

constexpr int kCoverPollMs = 100;
constexpr int kCoverWaitMs = 5000;

// The start-up cover still stands over the window (it goes once the movies are drawn).
bool covered(const QWidget& window) {
    for (const QObject* child : window.children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget && widget->isVisible() && widget->property("overlay").toBool()) return true;
    }
    return false;
}

void saveWhenUncovered(QPointer<QWidget> target, const std::string& file, std::function<void(bool)> done,
                       int waitedMs) {
    // Each poll adds 100 ms to waitedMs, so the 5000 ms limit allows 50 polls. After that the
    // picture is taken even with the cover still up.
    if (target && covered(*target) && waitedMs < kCoverWaitMs) {
        QTimer::singleShot(kCoverPollMs, target, [target, file, done = std::move(done), waitedMs]() mutable {
            saveWhenUncovered(target, file, std::move(done), waitedMs + kCoverPollMs);
        });
        return;
    }
    bool saved = false;
    if (target && target->isVisible()) {
        const QPixmap picture = target->grab();
        // A null grab and a failed write both count as unsaved and are reported on standard error.
        saved = !picture.isNull() && picture.save(toQ(file), "PNG");
    }
    if (!saved) std::cerr << "partvane: could not save the screenshot to " << file << "\n";
    done(saved);
}

}  // namespace

void saveScreenshotWhenSettled(QWidget& window, const std::string& file, std::function<void(bool)> done,
                               int settleMs) {
    QPointer<QWidget> target(&window);
    QTimer::singleShot(settleMs, &window, [target, file, done = std::move(done)]() mutable {
        saveWhenUncovered(target, file, std::move(done), 0);
    });
}

}  // namespace pv::qt
