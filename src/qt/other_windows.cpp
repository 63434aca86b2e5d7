#include "qt/other_windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QThread>
#include <QWidget>
#include <map>

#include "qt/text_conv.h"
#include "qt/wayland_desktop.h"
#include "qt/x11_desktop.h"

namespace pv::qt {

namespace {

constexpr qint64 kFocusWaitMs = 500;

struct QtKey {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// "ctrl+v" as a Qt key with its modifiers; key 0 when the name is unknown.
QtKey qtKeyOf(const std::string& sequence) {
    static const std::map<std::string, std::pair<int, QString>> names = {
        {"Tab", {Qt::Key_Tab, QStringLiteral("\t")}},
        {"Return", {Qt::Key_Return, QStringLiteral("\r")}},
        {"Escape", {Qt::Key_Escape, QStringLiteral("\x1b")}},
        {"BackSpace", {Qt::Key_Backspace, QStringLiteral("\b")}},
        {"Delete", {Qt::Key_Delete, {}}},
        {"Insert", {Qt::Key_Insert, {}}},
        {"Home", {Qt::Key_Home, {}}},
        {"End", {Qt::Key_End, {}}},
        {"Prior", {Qt::Key_PageUp, {}}},
        {"Next", {Qt::Key_PageDown, {}}},
        {"Up", {Qt::Key_Up, {}}},
        {"Down", {Qt::Key_Down, {}}},
        {"Left", {Qt::Key_Left, {}}},
        {"Right", {Qt::Key_Right, {}}},
        {"space", {Qt::Key_Space, QStringLiteral(" ")}},
    };
    QtKey result;
    QString rest = toQ(sequence);
    for (;;) {
        const qsizetype plus = rest.indexOf(QLatin1Char('+'));
        if (plus <= 0) break;
        const QString modifier = rest.left(plus);
        if (modifier == QLatin1String("ctrl")) {
            result.modifiers |= Qt::ControlModifier;
        } else if (modifier == QLatin1String("shift")) {
            result.modifiers |= Qt::ShiftModifier;
        } else if (modifier == QLatin1String("alt")) {
            result.modifiers |= Qt::AltModifier;
        } else {
            break;
        }
        rest = rest.mid(plus + 1);
    }
    auto it = names.find(fromQ(rest));
    if (it != names.end()) {
        result.key = it->second.first;
        result.text = it->second.second;
    } else if (rest.size() >= 2 && rest[0] == QLatin1Char('F') && rest.mid(1).toInt() >= 1) {
        result.key = Qt::Key_F1 + rest.mid(1).toInt() - 1;
    } else if (rest.size() == 1 && rest[0].isLetterOrNumber()) {
        result.key = rest[0].toUpper().unicode();
        result.text = rest;
    }
    if (result.modifiers & (Qt::ControlModifier | Qt::AltModifier)) result.text.clear();
    return result;
}

void sendKey(QWidget* target, const QtKey& key) {
    QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, key.text);
    QCoreApplication::sendEvent(target, &release);
}

}  // namespace

bool sendKeysToOwnFocus(const std::vector<KeyStep>& steps) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) return false;
    for (const KeyStep& step : steps) {
        // The target may go while keys are handled (a key can close a window).
        QWidget* now =
            QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (!now) return false;
        if (step.kind == KeyStep::Kind::Text) {
            for (QChar c : toQ(step.value))
                sendKey(now, {c.isLetterOrNumber() ? c.toUpper().unicode() : 0, {}, c});
        } else {
            const QtKey key = qtKeyOf(step.value);
            if (key.key != 0) sendKey(now, key);
        }
    }
    return true;
}

DesktopWindows::DesktopWindows() {
    // A Wayland session decides even when the program itself runs on X11 through it: the other
    // programs may be Wayland clients, which X11 cannot see.
    if (waylandSession()) {
        session_ = WaylandDesktop::connect();
        if (session_) kind_ = Session::Wayland;
        return;
    }
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto x11 = std::make_unique<X11Desktop>();
        if (x11->available()) {
            session_ = std::move(x11);
            kind_ = Session::X11;
        }
    }
}

DesktopWindows::~DesktopWindows() = default;

std::vector<OutsideWindow> DesktopWindows::topLevelWindows() {
    return session_ ? session_->topLevelWindows() : std::vector<OutsideWindow>{};
}

bool DesktopWindows::ForceForegroundWindow(WindowHandle window) {
    if (!session_) return false;
    const bool done = session_->activate(window);
    // Keys sent at once could still reach the window that had the focus: the desktop and the
    // program that owns the window take it in their own time.
    QElapsedTimer clock;
    clock.start();
    while (done && !session_->hasFocus(window) && clock.elapsed() < kFocusWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (done) broughtToFront_ = window;
    return done;
}

void DesktopWindows::bringOwnWindowToFront(const std::string& title) {
    if (kind_ != Session::Wayland) return;
    // The newest comes first: a box titled like the window it blocks is newer than that window.
    for (const OutsideWindow& window : session_->topLevelWindows()) {
        if (window.title == title) {
            session_->activate(window.handle);
            return;
        }
    }
}

bool DesktopWindows::keysReachOtherWindows() {
    return session_ && session_->typesIntoOtherWindows();
}

void DesktopWindows::sendKeys(const std::string& keys, bool wait) {
    const std::vector<KeyStep> steps = parseSendKeys(keys);
    if (steps.empty()) return;
    // The program's own window with the focus takes them directly: no desktop lets a program
    // type into itself more surely. But the program may not have heard yet that a window it
    // brought to the front took the focus from it: the desktop's word decides.
    const bool frontWindowHasFocus = broughtToFront_ && session_ && session_->hasFocus(*broughtToFront_);
    if (session_ && (kind_ == Session::X11 || frontWindowHasFocus || !QApplication::activeWindow())) {
        session_->sendKeys(steps, wait);
        return;
    }
    sendKeysToOwnFocus(steps);
}

}  // namespace pv::qt
