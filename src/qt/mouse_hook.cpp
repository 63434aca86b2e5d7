/*
 * Reports mouse moves, presses, releases and double clicks over the main window to a callback as
 * message numbers. Setting a callback installs an application-wide event filter, and removing it
 * takes the filter out again. The filter picks the mouse events whose widget's top-level window is
 * the main window and skips repeat deliveries of one event. It maps each remaining event to a
 * number and calls a copy of the callback. The filter never consumes an event, so the widgets
 * still get every click.
 */
#include "qt/mouse_hook.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace pv::qt {

namespace {

// Any button other than right or middle, including no button, counts as the left one; any other
// event type counts as a move.
long messageOf(const QMouseEvent& mouse) {
    const Qt::MouseButton button = mouse.button();
    auto pick = [button](long left, long right, long middle) {
        if (button == Qt::RightButton) return right;
        if (button == Qt::MiddleButton) return middle;
        return left;
    };
    switch (mouse.type()) {
        case QEvent::MouseButtonPress:
            return pick(kLeftDown, kRightDown, kMiddleDown);
        case QEvent::MouseButtonRelease:
            return pick(kLeftUp, kRightUp, kMiddleUp);
        case QEvent::MouseButtonDblClick:
            return pick(kLeftDoubleClick, kRightDoubleClick, kMiddleDoubleClick);
        default:
            return kMouseMove;
    }
}

}  // namespace

DesktopMouseHook::DesktopMouseHook(QWidget* mainWindow) : mainWindow_(mainWindow) {}

DesktopMouseHook::~DesktopMouseHook() {
    RemoveMouseHook();
}

void DesktopMouseHook::SetMouseHook(std::function<void(long)> callback) {
    // The filter is installed only when the hook goes from unset to set, so replacing one callback
    // with another does not install it twice.
    const bool wasSet = static_cast<bool>(callback_);
    callback_ = std::move(callback);
    if (!wasSet && callback_) qApp->installEventFilter(this);
}

void DesktopMouseHook::RemoveMouseHook() {
    // The check on qApp lets the destructor run after the application object is gone.
    if (callback_ && qApp) qApp->removeEventFilter(this);
    callback_ = nullptr;
}

bool DesktopMouseHook::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            break;
        default:
            return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != mainWindow_ || !callback_) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const Seen seen{static_cast<int>(event->type()), mouse->timestamp(), mouse->globalPosition(),
                    static_cast<int>(mouse->buttons())};
    // A repeat has the same type, timestamp, global position and buttons, so a fresh click at the
    // same spot still passes.
    if (seen.type == last_.type && seen.timestamp == last_.timestamp && seen.at == last_.at &&
        seen.buttons == last_.buttons) {
        return false;
    }
    last_ = seen;
    // The report may run anything, even remove the hook: call a copy.
    const auto report = callback_;
    report(messageOf(*mouse));
    return false;
}

}  // namespace pv::qt
