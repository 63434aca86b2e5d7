/*
 * Builds the native widget of each model control on first use and relays the model's change
 * notices to those widgets. widgetFor looks up an existing entry; otherwise it finds the mutable
 * control through its window and calls create. create first obtains the parent's widget, which
 * recursively creates any missing ancestors. It then makes the widget, indexes the entry both by
 * control and by widget, fills in every property and restacks the new widget among its siblings.
 * controlChanged either creates a missing widget or applies the one changed property, and then
 * tells the extra listeners.
 */
#include "qt/mirror.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>

#include "qt/mirror_support.h"
#include "qt/text_conv.h"

namespace pv::qt {

ControlMirror::ControlMirror(TwipScale scale) : scale_(scale) {
    // Installed on the application rather than on each widget, so the events of widgets made later
    // also pass through this object's eventFilter.
    qApp->installEventFilter(this);
}

ControlMirror::~ControlMirror() {
    detach();
}

void ControlMirror::detach() {
    // A second call does nothing, so the destructor can call it after an explicit detach; qApp is
    // checked because the application object may already be gone by then.
    if (detached_) return;
    detached_ = true;
    if (qApp) qApp->removeEventFilter(this);
}

void ControlMirror::registerWindow(const std::string& windowName, QWidget* topLevel) {
    // A later registration under the same name replaces the map entry, but a window whose widget
    // already exists keeps it, since makeWidget reads this map only on creation.
    topLevels_[windowName] = topLevel;
}

void ControlMirror::markMoviePanel(const Control& panel) {
    moviePanels_.insert(&panel);
}

void ControlMirror::contentChanged(const Control& panel) {
    // Covering is recomputed only for a panel that has a window and already has a widget.
    if (!detached_ && panel.window() && entryOf(panel)) updateCovering(*panel.window());
}

ControlMirror::Entry* ControlMirror::entryOf(const Control& control) const {
    auto it = entries_.find(&control);
    return it == entries_.end() ? nullptr : it->second.get();
}

Control* ControlMirror::controlOf(const QWidget* widget) const {
    // Walks up through the parents to the nearest indexed widget, so an inner widget that is not
    // itself indexed still maps to its control.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        auto it = byWidget_.find(w);
        if (it != byWidget_.end()) return it->second->control;
    }
    return nullptr;
}

Window* ControlMirror::windowOf(const QWidget* topLevel) const {
    auto it = byWidget_.find(topLevel);
    // A top level that no Window-kind control was mirrored into gives nullptr, even if it was
    // registered.
    if (it == byWidget_.end() || it->second->control->kind() != ControlKind::Window) return nullptr;
    return it->second->control->window();
}

QWidget* ControlMirror::widgetFor(const Control& control) {
    if (Entry* entry = entryOf(control)) return entry->widget;
    // The model hands out const controls; the window owns them and finds them by name.
    Window* window = control.window();
    // A control its window cannot find by name gets no widget.
    Control* own = window ? window->find(control.name()) : nullptr;
    if (!own) return nullptr;
    return create(*own).widget;
}

ControlMirror::Entry& ControlMirror::create(Control& control) {
    auto entry = std::make_unique<Entry>();
    entry->control = &control;
    QWidget* parent = nullptr;
    if (control.kind() != ControlKind::Window) {
        // Obtained before this entry exists, so ancestors are created top-down and a child is
        // always constructed inside its parent's widget; a control without a parent gets a
        // parentless widget.
        parent = control.parent() ? widgetFor(*control.parent()) : nullptr;
    }
    Entry& ref = *entry;
    // Stored before the widget is made and filled, so entryOf calls reached from the applies and
    // restacking below find this entry. ref stays valid because the map takes over the heap-held
    // Entry, not a copy of it.
    entries_[&control] = std::move(entry);
    ref.widget = makeWidget(ref, parent);
    byWidget_[ref.widget] = &ref;
    // The application-wide event filter sees every widget's events; a list's clicks arrive at its
    // viewport, which counts as the list.
    if (control.kind() != ControlKind::Window) {
        ref.widget->setObjectName(toQ(control.name()));
        if (auto* list = qobject_cast<QListWidget*>(ref.widget)) byWidget_[list->viewport()] = &ref;
        // A multi-line box's text area is a viewport too, indexed the same way.
        if (auto* edit = qobject_cast<QPlainTextEdit*>(ref.widget)) byWidget_[edit->viewport()] = &ref;
        connectUserActions(ref);
    }
    // Looks run before the properties: applyBackColor and applyFont then start from the widget's
    // palette and font, so a fore colour and bold weight set here survive.
    applyLooks(ref);
    applyAll(ref);
    if (control.kind() != ControlKind::Window) {
        // A new child may cover or be covered by its siblings, so the stacking and the window's
        // masks are redone.
        restackChildren(control.parent());
        if (Window* window = control.window()) updateCovering(*window);
    }
    return ref;
}

QWidget* ControlMirror::makeWidget(Entry& entry, QWidget* parent) {
    const Control& control = *entry.control;
    switch (control.kind()) {
        case ControlKind::Window: {
            auto it = topLevels_.find(control.name());
            if (it != topLevels_.end()) return it->second;
            // A window nobody registered still gets a home, so its controls have a parent.
            auto* window = new QWidget(nullptr, Qt::Window);
            window->setObjectName(toQ(control.name()));
            // Recorded, so a later widgetFor for the same window name reuses this widget.
            topLevels_[control.name()] = window;
            return window;
        }
        case ControlKind::Panel: {
            auto* panel = new QWidget(parent);
            return panel;
        }
        case ControlKind::Frame:
            return new QGroupBox(parent);
        case ControlKind::TextBox:
            if (control.multiLine()) {
                auto* edit = new QPlainTextEdit(parent);
                // Tab then moves to the next control instead of typing a tab character.
                edit->setTabChangesFocus(true);
                return edit;
            }
            return new QLineEdit(parent);
        case ControlKind::ListBox: {
            auto* list = new QListWidget(parent);
            // One selected row, matching the model's single listIndex.
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setUniformItemSizes(true);
            return list;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(false);
            return combo;
        }
        case ControlKind::ScrollBar: {
            // Starts vertical; applyGeometry turns it horizontal when it is wider than tall.
            auto* bar = new QScrollBar(Qt::Vertical, parent);
            bar->setPageStep(1);  // the classic default large change
            return bar;
        }
        case ControlKind::OptionButton: {
            auto* option = new QRadioButton(parent);
            option->setAutoExclusive(false);  // the model keeps its own groups
            return option;
        }
        case ControlKind::Label: {
            auto* label = new QLabel(parent);
            // Captions are shown as plain text, so markup in them is not interpreted.
            label->setTextFormat(Qt::PlainText);
            return label;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(parent);
            // A focused push button then does not become the default button that Enter presses.
            button->setAutoDefault(false);
            return button;
        }
    }
    // The fallback for any kind the switch does not handle.
    return new QWidget(parent);
}

void ControlMirror::controlChanged(const Control& control, ControlProperty property) {
    Entry* entry = entryOf(control);
    if (!entry) {
        // A new widget is filled with every property, so the changed one needs no separate apply.
        widgetFor(control);  // made with every property in place
    } else {
        apply(*entry, property);
    }
    for (const Listener& listener : listeners_) listener(control, property);
}

void ControlMirror::mirrorAll(Window& window) {
    widgetFor(window);
    for (Control* control : window.controls()) widgetFor(*control);
    // Restacked once all children exist: the restacks done while each widget was created saw only
    // part of the siblings.
    restackChildren(&window);
    for (Control* control : window.controls()) {
        if (isContainer(control->kind())) restackChildren(control);
    }
    updateCovering(window);
    orderTabsSoon();
}

}  // namespace pv::qt
