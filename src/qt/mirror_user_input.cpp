#include "qt/mirror.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <string>

#include "qt/key_codes.h"
#include "qt/mirror_support.h"
#include "qt/text_conv.h"
#include "qt/text_positions.h"

namespace pv::qt {

namespace {

// The characters a key press types, as the classic KeyPress sees them: printable text, and the
// backspace, carriage return and escape keys; nothing when a control key is held (shortcuts).
std::u32string typedCharacters(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    switch (key.key()) {
        case Qt::Key_Backspace:
            return U"\b";
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return U"\r";
        case Qt::Key_Escape:
            return U"\x1b";
        default:
            break;
    }
    std::u32string typed;
    for (char32_t c : key.text().toStdU32String()) {
        if (c >= 32 && c != 127) typed += c;
    }
    return typed;
}

// Backspace after a line break of a multi-line box takes the whole CR LF pair, as the desktop's
// editors do: the pair is selected first, and the key removes the selection.
void takeWholeLineBreak(Control& box) {
    if (box.kind() != ControlKind::TextBox || !box.multiLine() || box.selLength() != 0) return;
    const int caret = box.selStart();
    const std::u32string text = toQ(box.text()).toStdU32String();
    if (caret >= 2 && caret <= static_cast<int>(text.size()) &&
        text[static_cast<std::size_t>(caret - 2)] == U'\r' &&
        text[static_cast<std::size_t>(caret - 1)] == U'\n') {
        box.setSelection(caret - 2, 2);
    }
}

}  // namespace

template <typename Action>
void ControlMirror::userAction(Entry& entry, Action action) {
    if (!reporting()) return;
    action();
    if (detached_) return;
    syncFocusSoon();
    // The core may have changed the control while it handled the action (refused a key, refilled
    // a list); the widget shows the model's word.
    entry.keepWidgetSelection = false;
    applyAll(entry);
}

void ControlMirror::connectUserActions(Entry& entry) {
    Entry* e = &entry;
    QWidget* w = entry.widget;
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        // Typed characters reach the model through the key filter; everything else the editor
        // does itself (delete, cut, paste, undo, drop) arrives here as one replacement.
        connect(line, &QLineEdit::textEdited, this, [this, e](const QString& text) {
            userAction(*e, [&] {
                e->keepWidgetSelection = true;
                e->control->userSetText(fromQ(text));
                e->keepWidgetSelection = false;
                pushSelection(*e);
            });
        });
        connect(line, &QLineEdit::cursorPositionChanged, this, [this, e] {
            if (reporting()) pushSelection(*e);
        });
        connect(line, &QLineEdit::selectionChanged, this, [this, e] {
            if (reporting()) pushSelection(*e);
        });
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        connect(edit, &QPlainTextEdit::textChanged, this, [this, e, edit] {
            if (!reporting()) return;
            const std::string text = modelText(edit->toPlainText(), true);
            if (text == e->control->text()) return;
            userAction(*e, [&] {
                e->keepWidgetSelection = true;
                e->control->userSetText(text);
                e->keepWidgetSelection = false;
                pushSelection(*e);
            });
        });
        connect(edit, &QPlainTextEdit::cursorPositionChanged, this, [this, e] {
            if (reporting()) pushSelection(*e);
        });
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        connect(list, &QListWidget::currentRowChanged, this, [this, e](int row) {
            if (reporting() && row != e->control->listIndex()) {
                userAction(*e, [&] { e->control->userSelect(row); });
            }
        });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, e](QListWidgetItem*) { userAction(*e, [&] { e->control->userDblClick(); }); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        connect(combo, &QComboBox::activated, this,
                [this, e](int index) { userAction(*e, [&] { e->control->userSelect(index); }); });
    } else if (auto* bar = qobject_cast<QScrollBar*>(w)) {
        connect(bar, &QScrollBar::valueChanged, this, [this, e](int value) {
            if (reporting() && value != e->control->value()) {
                userAction(*e, [&] { e->control->userSetValue(value); });
            }
        });
    } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
        connect(option, &QRadioButton::clicked, this,
                [this, e] { userAction(*e, [&] { e->control->userClick(); }); });
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        connect(button, &QPushButton::clicked, this,
                [this, e] { userAction(*e, [&] { e->control->userClick(); }); });
    }
}

void ControlMirror::pushSelection(Entry& entry) {
    Control& c = *entry.control;
    int start = 0;
    int end = 0;
    bool multiLine = false;
    if (auto* line = qobject_cast<QLineEdit*>(entry.widget)) {
        if (line->hasSelectedText()) {
            start = line->selectionStart();
            end = start + static_cast<int>(line->selectedText().size());
        } else {
            start = end = line->cursorPosition();
        }
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(entry.widget)) {
        multiLine = true;
        const QTextCursor cursor = edit->textCursor();
        start = cursor.selectionStart();
        end = cursor.selectionEnd();
    } else {
        return;
    }
    const int modelStart = modelPosition(c.text(), start, multiLine);
    const int modelEnd = modelPosition(c.text(), end, multiLine);
    const bool keep = entry.keepWidgetSelection;
    entry.keepWidgetSelection = true;  // the widget already shows it
    c.setSelection(modelStart, modelEnd - modelStart);
    entry.keepWidgetSelection = keep;
}

bool ControlMirror::eventFilter(QObject* watched, QEvent* event) {
    if (detached_) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
            if (auto* widget = qobject_cast<QWidget*>(watched)) return handleKey(widget, event);
            return false;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Close:
        case QEvent::WindowActivate:
        case QEvent::WindowStateChange:
        case QEvent::Move: {
            auto it = byWidget_.find(watched);
            if (it == byWidget_.end()) return false;
            return handleWidgetEvent(*it->second, watched, event);
        }
        default:
            return false;
    }
}

bool ControlMirror::handleWidgetEvent(Entry& entry, QObject* watched, QEvent* event) {
    Control& c = *entry.control;
    switch (event->type()) {
        case QEvent::FocusIn:
            if (watched == entry.widget && isInput(c.kind()) && !c.focused()) {
                userAction(entry, [&] { c.userFocus(); });
            }
            return false;
        case QEvent::FocusOut:
            // What the user typed may be longer than the box: it shows whole once they leave.
            if (watched == entry.widget && c.kind() == ControlKind::TextBox) {
                QTimer::singleShot(0, this, [this, e = &entry] {
                    if (!detached_) fitText(*e);
                });
            }
            return false;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            if (auto* list = qobject_cast<QListWidget*>(entry.widget); list && watched == list->viewport()) {
                const QModelIndex index = list->indexAt(mouse->position().toPoint());
                if (index.isValid()) userAction(entry, [&] { c.userSelect(index.row()); });
            }
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && c.kind() == ControlKind::Label &&
                watched == entry.widget && entry.widget->rect().contains(mouse->position().toPoint())) {
                userAction(entry, [&] { c.userClick(); });
            }
            return false;
        }
        case QEvent::MouseButtonDblClick:
            if (c.kind() == ControlKind::Label && watched == entry.widget) {
                userAction(entry, [&] { c.userDblClick(); });
            }
            return false;
        case QEvent::Close:
            if (c.kind() == ControlKind::Window && watched == entry.widget) {
                const bool allow = onCloseRequest ? onCloseRequest(*c.window()) : true;
                if (!allow) {
                    event->ignore();
                    return true;
                }
            }
            return false;
        case QEvent::WindowActivate:
            // The window itself gets the focus (its GotFocus), as when it first opens.
            if (c.kind() == ControlKind::Window && watched == entry.widget && c.onGotFocus) {
                userAction(entry, [&] { c.onGotFocus(); });
            }
            return false;
        case QEvent::WindowStateChange:
            // The user minimised, restored or maximised a top-level window: the model follows, so
            // that the program's own minimise works again after a restore.
            if (c.kind() == ControlKind::Window && watched == entry.widget && applying_ == 0) {
                const Qt::WindowStates state = entry.widget->windowState();
                const WindowState now = state.testFlag(Qt::WindowMinimized)   ? WindowState::Minimised
                                        : state.testFlag(Qt::WindowMaximized) ? WindowState::Maximised
                                                                              : WindowState::Normal;
                userAction(entry, [&] { static_cast<Window&>(c).userSetWindowState(now); });
            }
            return false;
        case QEvent::Move:
            // The user moved a top-level window: the model keeps where it now is, in twips.
            if (c.kind() == ControlKind::Window && watched == entry.widget && applying_ == 0 &&
                entry.widget->isVisible()) {
                if (placedByProgram_.count(c.name())) {
                    placeAgainSoon(entry);
                    return false;
                }
                const QPoint at = entry.widget->pos();
                Raised applying(applying_);
                c.move(scale_.toTwips(at.x()), scale_.toTwips(at.y()), c.width(), c.height());
            }
            return false;
        default:
            return false;
    }
}

// Keys go to the control that has the focus: KeyDown with the classic key code, then KeyPress
// for each character typed. A text box's typing is the model's to do: the widget then shows the
// model's text, so a key the core refuses never appears.
bool ControlMirror::handleKey(QWidget* receiver, QEvent* event) {
    QWidget* focus = QApplication::focusWidget();
    // The same press reaches each parent in turn; only its first delivery counts.
    if (focus ? receiver != focus : !receiver->isWindow()) return false;
    Window* window = windowOf(receiver->window());
    if (!window) return false;
    auto* key = static_cast<QKeyEvent*>(event);

    Control* target = controlOf(receiver);
    if (!target || !isInput(target->kind())) target = window;
    Entry* entry = entryOf(*target);
    if (!entry) return false;

    if (onWindowKey && onWindowKey(*window, key->key())) return true;

    const int code = classicKeyCode(key->key(), key->modifiers().testFlag(Qt::KeypadModifier));
    bool dropped = false;  // a handler took the key: the widget does not act on it
    if (code != 0) userAction(*entry, [&] { dropped = !target->userKeyDown(code); });
    if (detached_) return true;

    const std::u32string typed = typedCharacters(*key);
    if (typed.empty()) return dropped;
    if (typed == U"\b") takeWholeLineBreak(*target);
    for (char32_t c : typed) {
        userAction(*entry, [&] { dropped = !target->userTypeChar(c) || dropped; });
        if (detached_) return true;
    }
    // A text box's typing is done (escape is no edit); other widgets act on a key nobody dropped.
    const bool editedByModel = target->kind() == ControlKind::TextBox && typed != U"\x1b";
    return editedByModel || dropped;
}

}  // namespace pv::qt
