/*
 * Pushes each property of the model onto its widget. apply dispatches one property under the
 * applying_ guard, so the widget signals it triggers are not reported as user actions. applyAll
 * runs every property in a fixed order for a newly made widget. Most helpers compare the widget
 * with the model and write only on a difference, which avoids needless signals and keeps carets
 * and scroll positions. After each property, apply also refits text, re-sizes content-sized
 * controls and schedules a tab reordering when a placement or visibility changed.
 */
#include "qt/mirror.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "qt/captions.h"
#include "qt/mirror_support.h"
#include "qt/text_conv.h"
#include "qt/text_fit.h"
#include "qt/text_positions.h"

namespace pv::qt {

namespace {

QColor toColor(Rgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

// Replaces only what differs, so the editor keeps its scroll position and its undo steps.
void replaceChangedPart(QPlainTextEdit& edit, const QString& shown, const QString& wanted) {
    // head is the length of the common prefix, tail the length of the common suffix. For shown
    // "abcXdef" and wanted "abcYYdef", head is 3 and tail is 3, so "X" is replaced by "YY".
    qsizetype head = 0;
    while (head < shown.size() && head < wanted.size() && shown[head] == wanted[head]) ++head;
    qsizetype tail = 0;
    // The bounds keep the suffix from overlapping the prefix: for "aa" to "aaa", head is 2 and
    // tail stays 0, so one "a" is inserted at 2.
    while (tail < shown.size() - head && tail < wanted.size() - head &&
           shown[shown.size() - 1 - tail] == wanted[wanted.size() - 1 - tail]) {
        ++tail;
    }
    QTextCursor cursor(edit.document());
    cursor.setPosition(static_cast<int>(head));
    // KeepAnchor selects the differing middle, and insertText replaces that selection.
    cursor.setPosition(static_cast<int>(shown.size() - tail), QTextCursor::KeepAnchor);
    cursor.insertText(wanted.mid(head, wanted.size() - head - tail));
}

}  // namespace

void ControlMirror::applyAll(Entry& entry) {
    // Geometry comes first and Visible last, so a widget shows only once it is placed and filled.
    // Items come before ListIndex and Caption before Text. Selection is not listed because
    // applyText applies it.
    for (ControlProperty property :
         {ControlProperty::Geometry, ControlProperty::Font, ControlProperty::BackColor,
          ControlProperty::Caption, ControlProperty::Items, ControlProperty::ListIndex, ControlProperty::Max,
          ControlProperty::Value, ControlProperty::Text, ControlProperty::Enabled, ControlProperty::TabStop,
          ControlProperty::TopMost, ControlProperty::WindowState, ControlProperty::Visible}) {
        apply(entry, property);
    }
}

void ControlMirror::apply(Entry& entry, ControlProperty property) {
    // The guard covers the whole apply, including any covering update it starts.
    Raised applying(applying_);
    const Control& c = *entry.control;
    QWidget* w = entry.widget;
    const bool topLevel = c.kind() == ControlKind::Window;
    switch (property) {
        case ControlProperty::Visible:
            // Deferred, because hiding a focused widget lets the toolkit move the focus elsewhere.
            syncFocusSoon();
            if (topLevel) {
                if (c.visible() != w->isVisible()) w->setVisible(c.visible());
            } else if (c.parent() && c.parent()->kind() == ControlKind::Window) {
                // For a direct child of a window, updateCovering decides the visibility together
                // with the mask.
                updateCovering(*c.window());
            } else {
                w->setVisible(c.visible());
                // A deeper control's visibility changes the body of a movie panel, which counts
                // its visible children, so the covering is redone.
                if (c.window()) updateCovering(*c.window());
            }
            break;
        case ControlProperty::Enabled:
            w->setEnabled(c.enabled());
            syncFocusSoon();
            break;
        case ControlProperty::TabStop:
            // Without a tab stop an input can still take focus by click, but Tab skips it.
            if (isInput(c.kind())) w->setFocusPolicy(c.tabStop() ? Qt::StrongFocus : Qt::ClickFocus);
            break;
        case ControlProperty::BackColor:
            applyBackColor(entry);
            break;
        case ControlProperty::Text:
            applyText(entry);
            break;
        case ControlProperty::Selection:
            applySelection(entry);
            break;
        case ControlProperty::Caption:
            if (topLevel) {
                w->setWindowTitle(toQ(c.caption()));
            } else if (auto* label = qobject_cast<QLabel*>(w)) {
                // Buttons and frames read "&" the classic way themselves; a label is told.
                label->setText(shownCaption(toQ(c.caption())).text);
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                button->setText(toQ(c.caption()));
            } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
                group->setTitle(toQ(c.caption()));
            }
            break;
        case ControlProperty::Items:
            applyItems(entry);
            break;
        case ControlProperty::ListIndex:
            applyListIndex(entry);
            break;
        case ControlProperty::Value:
        case ControlProperty::Max:
            applyValue(entry);
            break;
        case ControlProperty::Geometry:
            applyGeometry(entry);
            // Moving a control changes what it covers; a window's own move needs no covering
            // update.
            if (c.window() && !topLevel) updateCovering(*c.window());
            break;
        case ControlProperty::Font:
            applyFont(entry);
            break;
        case ControlProperty::ZOrder:
            if (topLevel) {
                // Raising a minimised window would restore it under some window managers.
                if (w->isVisible() && !w->isMinimized()) {
                    w->raise();
                    w->activateWindow();
                }
            } else {
                // Only the siblings are restacked; the window's masks follow from the new order.
                restackChildren(c.parent());
                if (c.window()) updateCovering(*c.window());
            }
            break;
        case ControlProperty::WindowState:
            applyWindowState(entry);
            break;
        case ControlProperty::TopMost:
            applyTopMost(entry);
            break;
    }
    // A control sized by its content follows its text and font.
    const bool contentChanged = property == ControlProperty::Font || property == ControlProperty::Caption ||
                                property == ControlProperty::Text;
    // A width or height of zero or less means the size comes from the content, so the natural size
    // is taken again after the text or font changes.
    if (contentChanged && !topLevel && (c.width() <= 0 || c.height() <= 0)) applyGeometry(entry);
    if (contentChanged || property == ControlProperty::Geometry) fitText(entry);
    // Tab order follows positions and visibility; the zero-delay timer merges many changes into
    // one reordering.
    if (property == ControlProperty::Geometry || property == ControlProperty::Visible) orderTabsSoon();
}

void ControlMirror::fitText(Entry& entry) {
    // Single-line kinds go to fitCaption with the model's font size; lists, combos, scroll bars,
    // panels, windows and multi-line boxes are left alone.
    switch (entry.control->kind()) {
        case ControlKind::Label:
        case ControlKind::Button:
        case ControlKind::OptionButton:
        case ControlKind::Frame:
            fitCaption(*entry.widget, entry.control->fontSize());
            break;
        case ControlKind::TextBox:
            if (!entry.control->multiLine()) fitCaption(*entry.widget, entry.control->fontSize());
            break;
        default:
            break;
    }
}

void ControlMirror::applyGeometry(Entry& entry) {
    const Control& c = *entry.control;
    const QRect rect = scale_.toPixels(c.left(), c.top(), c.width(), c.height());
    QWidget* w = entry.widget;
    if (c.kind() == ControlKind::Window) {
        // A window with a zero or negative size is not placed yet and is left as it is.
        if (c.width() <= 0 || c.height() <= 0) return;  // not placed yet
        // The windows are drawn for the size the program gives them: the user does not resize.
        if (w->size() != rect.size()) w->setFixedSize(rect.size());
        // Moved even to where it stands: a window the program placed tells the window manager so.
        if (w->pos() != rect.topLeft() || !w->testAttribute(Qt::WA_Moved)) w->move(rect.topLeft());
        return;
    }
    QRect placed = rect;
    // A size the window never sets is the control's design size: its natural one here.
    if (isInput(c.kind()) || c.kind() == ControlKind::Label) {
        const QSize natural = w->sizeHint();
        if (c.width() <= 0 && natural.width() > 0) placed.setWidth(natural.width());
        if (c.height() <= 0 && natural.height() > 0) placed.setHeight(natural.height());
    }
    if (w->geometry() != placed) w->setGeometry(placed);
    if (auto* bar = qobject_cast<QScrollBar*>(w)) {
        // The shape decides the orientation: 200x16 is horizontal, 16x200 or a square is vertical.
        bar->setOrientation(rect.width() > rect.height() ? Qt::Horizontal : Qt::Vertical);
    }
}

// Something else (a window manager placing a new window clear of others) moved a window that
// only the program places: it goes back, a few times at most, so a manager that insists wins.
void ControlMirror::placeAgainSoon(Entry& entry) {
    constexpr int kMaxAttempts = 5;
    // The counter is shared by all windows and is reset one second after a re-placement, so at
    // most five re-placements run before the reset.
    if (replaceAttempts_ >= kMaxAttempts) return;
    ++replaceAttempts_;
    Entry* e = &entry;
    QTimer::singleShot(0, this, [this, e] {
        // The entry may outlive the model or the window may be hidden by now, so both are checked
        // before moving it.
        if (detached_ || !e->widget->isVisible()) return;
        Raised applying(applying_);
        applyGeometry(*e);
        QTimer::singleShot(1000, this, [this] { replaceAttempts_ = 0; });
    });
}

void ControlMirror::applyText(Entry& entry) {
    const Control& c = *entry.control;
    if (auto* line = qobject_cast<QLineEdit*>(entry.widget)) {
        // The model text is converted for display; the multi-line flag tells displayText which
        // widget kind it is for.
        const QString text = displayText(c.text(), false);
        if (line->text() != text) line->setText(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(entry.widget)) {
        const QString text = displayText(c.text(), true);
        const QString shown = edit->toPlainText();
        if (shown != text) replaceChangedPart(*edit, shown, text);
    } else {
        return;
    }
    // The selection is reapplied after the text because its positions are measured in that text.
    applySelection(entry);
}

void ControlMirror::applySelection(Entry& entry) {
    // Set when the widget itself made the edit: its caret already stands where the user put it.
    if (entry.keepWidgetSelection) return;
    const Control& c = *entry.control;
    const bool multiLine = qobject_cast<QPlainTextEdit*>(entry.widget) != nullptr;
    // Model positions are converted to positions in the displayed text, which may differ from the
    // model text.
    const int start = displayPosition(c.text(), c.selStart(), multiLine);
    const int end = displayPosition(c.text(), c.selStart() + c.selLength(), multiLine);
    if (auto* line = qobject_cast<QLineEdit*>(entry.widget)) {
        if (end > start) {
            if (line->selectionStart() != start || line->selectionLength() != end - start) {
                line->setSelection(start, end - start);
            }
        } else if (line->hasSelectedText() || line->cursorPosition() != start) {
            line->deselect();
            line->setCursorPosition(start);
        }
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(entry.widget)) {
        QTextCursor cursor = edit->textCursor();
        // An unchanged cursor is left untouched, keeping the scroll position.
        if (cursor.anchor() == start && cursor.position() == end) return;
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
}

void ControlMirror::applyItems(Entry& entry) {
    const Control& c = *entry.control;
    QStringList items;
    items.reserve(static_cast<qsizetype>(c.items().size()));
    for (const std::string& item : c.items()) items.push_back(toQ(item));
    if (auto* list = qobject_cast<QListWidget*>(entry.widget)) {
        bool same = list->count() == items.size();
        for (int i = 0; same && i < list->count(); ++i) same = list->item(i)->text() == items[i];
        // The list is rebuilt only when some item differs, because clearing it also drops the
        // current row.
        if (!same) {
            list->clear();
            list->addItems(items);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(entry.widget)) {
        bool same = combo->count() == items.size();
        for (int i = 0; same && i < combo->count(); ++i) same = combo->itemText(i) == items[i];
        if (!same) {
            combo->clear();
            combo->addItems(items);
        }
    } else {
        return;
    }
    // The index is reapplied after the items, since a rebuilt list or combo has lost its
    // selection.
    applyListIndex(entry);
}

void ControlMirror::applyListIndex(Entry& entry) {
    const int index = entry.control->listIndex();
    if (auto* list = qobject_cast<QListWidget*>(entry.widget)) {
        if (list->currentRow() != index) list->setCurrentRow(index);
        // An index of -1 leaves no current row, and any remaining selection is cleared too.
        if (index < 0) list->clearSelection();
    } else if (auto* combo = qobject_cast<QComboBox*>(entry.widget)) {
        if (combo->currentIndex() != index) combo->setCurrentIndex(index);
    }
}

void ControlMirror::applyValue(Entry& entry) {
    const Control& c = *entry.control;
    if (auto* bar = qobject_cast<QScrollBar*>(entry.widget)) {
        // A negative max is clamped: max -3 gives the range 0..0.
        bar->setRange(0, std::max(0, c.max()));
        if (bar->value() != c.value()) bar->setValue(c.value());
    } else if (auto* option = qobject_cast<QRadioButton*>(entry.widget)) {
        // Any nonzero value checks the option.
        if (option->isChecked() != (c.value() != 0)) option->setChecked(c.value() != 0);
    }
}

void ControlMirror::applyBackColor(Entry& entry) {
    const Control& c = *entry.control;
    QWidget* w = entry.widget;
    QPalette palette = w->palette();
    switch (c.kind()) {
        case ControlKind::TextBox:
        case ControlKind::ListBox:
        case ControlKind::ComboBox:
            // Input kinds take the colour as their text-area background.
            palette.setColor(QPalette::Base, toColor(c.backColor()));
            w->setPalette(palette);
            return;
        case ControlKind::Window:
        case ControlKind::ScrollBar:
        case ControlKind::Button:
            return;
        default:
            break;
    }
    // White is the model's default: on labels, frames and panels it is no colour at all unless
    // the design paints it. A panel whose movie draws it paints nothing itself.
    const bool painted = (c.backColor() != Rgb{} || c.looks().opaque) && moviePanels_.count(&c) == 0;
    if (!painted) {
        // Without autofill the parent shows through.
        w->setAutoFillBackground(false);
        return;
    }
    palette.setColor(QPalette::Window, toColor(c.backColor()));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

// What the design fixes once: the border, the alignment of the text, its colour and weight.
void ControlMirror::applyLooks(Entry& entry) {
    const Looks& looks = entry.control->looks();
    QWidget* w = entry.widget;
    const Qt::Alignment horizontal = looks.alignment == TextAlignment::Right    ? Qt::AlignRight
                                     : looks.alignment == TextAlignment::Centre ? Qt::AlignHCenter
                                                                                : Qt::AlignLeft;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // Only a single border is drawn; a left alignment is the widget default and is left as it
        // is.
        if (looks.border == Border::Single) label->setFrameStyle(QFrame::Box | QFrame::Plain);
        if (looks.alignment != TextAlignment::Left) label->setAlignment(horizontal | Qt::AlignVCenter);
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (looks.alignment != TextAlignment::Left) line->setAlignment(horizontal | Qt::AlignVCenter);
    }
    if (looks.foreColor) {
        // The fore colour is set both as WindowText, for labels and buttons, and as Text, for
        // editors.
        QPalette palette = w->palette();
        palette.setColor(QPalette::WindowText, toColor(*looks.foreColor));
        palette.setColor(QPalette::Text, toColor(*looks.foreColor));
        w->setPalette(palette);
    }
    if (looks.bold) {
        QFont font = w->font();
        font.setBold(true);
        w->setFont(font);
    }
}

void ControlMirror::applyFont(Entry& entry) {
    const Control& c = *entry.control;
    // Windows and panels keep their font, and a size of zero or less keeps the widget's current
    // size.
    if (c.kind() == ControlKind::Window || c.kind() == ControlKind::Panel) return;
    QFont font = entry.widget->font();
    if (c.fontSize() > 0 && font.pointSizeF() != c.fontSize()) {
        font.setPointSizeF(c.fontSize());
        entry.widget->setFont(font);
    }
}

void ControlMirror::applyWindowState(Entry& entry) {
    const Control& c = *entry.control;
    if (c.kind() != ControlKind::Window) return;
    // The kind check above is what allows this downcast.
    const auto* window = static_cast<const Window*>(&c);
    QWidget* w = entry.widget;
    switch (window->windowState()) {
        case WindowState::Minimised:
            if (!w->isMinimized()) w->showMinimized();
            break;
        case WindowState::Maximised:
            if (!w->isMaximized()) w->showMaximized();
            break;
        case WindowState::Normal:
            // Normal restores only a window that is minimised or maximised.
            if (w->isMinimized() || w->isMaximized()) w->showNormal();
            break;
    }
}

void ControlMirror::applyTopMost(Entry& entry) {
    const Control& c = *entry.control;
    if (c.kind() != ControlKind::Window) return;
    const bool topMost = static_cast<const Window*>(&c)->topMost();
    QWidget* w = entry.widget;
    // Nothing happens unless the flag differs, because setting it hides the window.
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topMost) return;
    const bool shown = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    if (shown) w->show();  // changing the flags hides a window
}

}  // namespace pv::qt
