#include "qt/mirror.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <set>

#include "platform/tab_order.h"
#include "qt/mirror_support.h"

namespace pv::qt {

void ControlMirror::orderTabsSoon() {
    if (tabOrderDue_ || detached_) return;
    tabOrderDue_ = true;
    QTimer::singleShot(0, this, [this] {
        tabOrderDue_ = false;
        orderTabs();
    });
}

// Tab follows the screen: each window's inputs in reading order of where the model places them.
void ControlMirror::orderTabs() {
    if (detached_) return;
    std::set<const Window*> windows;
    for (const auto& [control, entry] : entries_) {
        if (isInput(control->kind()) && control->window()) windows.insert(control->window());
    }
    for (const Window* window : windows) {
        QWidget* previous = nullptr;
        for (const Control* input : tabOrder(*window, scale_.twipsPerPixel())) {
            const Entry* entry = entryOf(*input);
            if (!entry) continue;
            if (previous) QWidget::setTabOrder(previous, entry->widget);
            previous = entry->widget;
        }
    }
}

void ControlMirror::focusChanged(const std::string& focusedName) {
    Raised applying(applying_);
    Control* focused = focusScope_ ? focusScope_->focusedControl() : nullptr;
    if (focused) {
        if (QWidget* w = widgetFor(*focused)) {
            if (!w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    auto it = topLevels_.find(focusedName);
    if (it != topLevels_.end()) {
        QWidget* window = it->second;
        QWidget* current = window->focusWidget();
        if (current && current != window && byWidget_.count(current)) window->setFocus(Qt::OtherFocusReason);
    }
    // A player's focus is set by the player itself.
}

void ControlMirror::syncFocusSoon() {
    if (focusSyncDue_ || detached_) return;
    focusSyncDue_ = true;
    QTimer::singleShot(0, this, [this] {
        focusSyncDue_ = false;
        syncFocus();
    });
}

// The toolkit moves the focus on its own when the focused widget is hidden or disabled; the
// model has its own idea of where it went, and the widgets follow that.
void ControlMirror::syncFocus() {
    if (detached_ || !focusScope_) return;
    QWidget* qtFocus = QApplication::focusWidget();
    auto it = qtFocus ? byWidget_.find(qtFocus) : byWidget_.end();
    if (it == byWidget_.end() || !isInput(it->second->control->kind())) return;
    if (it->second->control == focusScope_->focusedControl()) return;
    if (focusScope_->focusedControl() || topLevels_.count(focusScope_->focusedName())) {
        focusChanged(focusScope_->focusedName());
    } else {
        Raised applying(applying_);
        qtFocus->window()->setFocus(Qt::OtherFocusReason);  // a player has it
    }
}

}  // namespace pv::qt
