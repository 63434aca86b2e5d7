#include "qt/mirror.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "qt/captions.h"
#include "qt/key_codes.h"
#include "qt/looks.h"
#include "qt/occlusion.h"
#include "qt/reading_order.h"
#include "qt/text_conv.h"
#include "qt/text_fit.h"
#include "qt/text_positions.h"

namespace pv::qt {

namespace {

// Holds a counter up for the length of a scope.
class Raised {
  public:
    explicit Raised(int& counter) : counter_(counter) { ++counter_; }
    ~Raised() { --counter_; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

  private:
    int& counter_;
};

bool isInput(ControlKind kind) {
    switch (kind) {
        case ControlKind::TextBox:
        case ControlKind::ListBox:
        case ControlKind::ComboBox:
        case ControlKind::ScrollBar:
        case ControlKind::OptionButton:
        case ControlKind::Button:
            return true;
        default:
            return false;
    }
}

bool isContainer(ControlKind kind) {
    return kind == ControlKind::Panel || kind == ControlKind::Frame;
}

QColor toColor(Rgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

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

// Replaces only what differs, so the editor keeps its scroll position and its undo steps.
void replaceChangedPart(QPlainTextEdit& edit, const QString& shown, const QString& wanted) {
    qsizetype head = 0;
    while (head < shown.size() && head < wanted.size() && shown[head] == wanted[head]) ++head;
    qsizetype tail = 0;
    while (tail < shown.size() - head && tail < wanted.size() - head &&
           shown[shown.size() - 1 - tail] == wanted[wanted.size() - 1 - tail]) {
        ++tail;
    }
    QTextCursor cursor(edit.document());
    cursor.setPosition(static_cast<int>(head));
    cursor.setPosition(static_cast<int>(shown.size() - tail), QTextCursor::KeepAnchor);
    cursor.insertText(wanted.mid(head, wanted.size() - head - tail));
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

ControlMirror::ControlMirror(TwipScale scale) : scale_(scale) {
    qApp->installEventFilter(this);
}

ControlMirror::~ControlMirror() {
    detach();
}

void ControlMirror::detach() {
    if (detached_) return;
    detached_ = true;
    if (qApp) qApp->removeEventFilter(this);
}

void ControlMirror::registerWindow(const std::string& windowName, QWidget* topLevel) {
    topLevels_[windowName] = topLevel;
}

void ControlMirror::markMoviePanel(const Control& panel) {
    moviePanels_.insert(&panel);
}

void ControlMirror::contentChanged(const Control& panel) {
    if (!detached_ && panel.window() && entryOf(panel)) updateCovering(*panel.window());
}

ControlMirror::Entry* ControlMirror::entryOf(const Control& control) const {
    auto it = entries_.find(&control);
    return it == entries_.end() ? nullptr : it->second.get();
}

Control* ControlMirror::controlOf(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        auto it = byWidget_.find(w);
        if (it != byWidget_.end()) return it->second->control;
    }
    return nullptr;
}

Window* ControlMirror::windowOf(const QWidget* topLevel) const {
    auto it = byWidget_.find(topLevel);
    if (it == byWidget_.end() || it->second->control->kind() != ControlKind::Window) return nullptr;
    return it->second->control->window();
}

QWidget* ControlMirror::widgetFor(const Control& control) {
    if (Entry* entry = entryOf(control)) return entry->widget;
    // The model hands out const controls; the window owns them and finds them by name.
    Window* window = control.window();
    Control* own = window ? window->find(control.name()) : nullptr;
    if (!own) return nullptr;
    return create(*own).widget;
}

ControlMirror::Entry& ControlMirror::create(Control& control) {
    auto entry = std::make_unique<Entry>();
    entry->control = &control;
    // The window's own order of its controls: the later one lies above among equals.
    if (Window* window = control.window(); window && control.kind() != ControlKind::Window) {
        const auto& all = window->controls();
        entry->order = static_cast<std::size_t>(std::find(all.begin(), all.end(), &control) - all.begin());
    }
    QWidget* parent = nullptr;
    if (control.kind() != ControlKind::Window) {
        parent = control.parent() ? widgetFor(*control.parent()) : nullptr;
    }
    Entry& ref = *entry;
    entries_[&control] = std::move(entry);
    ref.widget = makeWidget(ref, parent);
    byWidget_[ref.widget] = &ref;
    // The application-wide event filter sees every widget's events; a list's clicks arrive at its
    // viewport, which counts as the list.
    if (control.kind() != ControlKind::Window) {
        ref.widget->setObjectName(toQ(control.name()));
        if (auto* list = qobject_cast<QListWidget*>(ref.widget)) byWidget_[list->viewport()] = &ref;
        if (auto* edit = qobject_cast<QPlainTextEdit*>(ref.widget)) byWidget_[edit->viewport()] = &ref;
        connectUserActions(ref);
    }
    applyAll(ref);
    if (control.kind() != ControlKind::Window) {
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
                edit->setTabChangesFocus(true);
                return edit;
            }
            return new QLineEdit(parent);
        case ControlKind::ListBox: {
            auto* list = new QListWidget(parent);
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
            label->setTextFormat(Qt::PlainText);
            return label;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(parent);
            button->setAutoDefault(false);
            return button;
        }
    }
    return new QWidget(parent);
}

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

// ---------------------------------------------------------------- model to widgets

void ControlMirror::applyAll(Entry& entry) {
    for (ControlProperty property :
         {ControlProperty::Geometry, ControlProperty::Font, ControlProperty::BackColor,
          ControlProperty::Caption, ControlProperty::Items, ControlProperty::ListIndex, ControlProperty::Max,
          ControlProperty::Value, ControlProperty::Text, ControlProperty::Enabled, ControlProperty::TabStop,
          ControlProperty::TopMost, ControlProperty::WindowState, ControlProperty::Visible}) {
        apply(entry, property);
    }
}

void ControlMirror::apply(Entry& entry, ControlProperty property) {
    Raised applying(applying_);
    const Control& c = *entry.control;
    QWidget* w = entry.widget;
    const bool topLevel = c.kind() == ControlKind::Window;
    switch (property) {
        case ControlProperty::Visible:
            syncFocusSoon();
            if (topLevel) {
                if (c.visible() != w->isVisible()) w->setVisible(c.visible());
            } else if (c.parent() && c.parent()->kind() == ControlKind::Window) {
                updateCovering(*c.window());
            } else {
                w->setVisible(c.visible());
                if (c.window()) updateCovering(*c.window());
            }
            break;
        case ControlProperty::Enabled:
            w->setEnabled(c.enabled());
            syncFocusSoon();
            break;
        case ControlProperty::TabStop:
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
    if (contentChanged && !topLevel && (c.width() <= 0 || c.height() <= 0)) applyGeometry(entry);
    if (contentChanged || property == ControlProperty::Geometry) fitText(entry);
    if (property == ControlProperty::Geometry || property == ControlProperty::Visible) orderTabsSoon();
}

void ControlMirror::fitText(Entry& entry) {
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
    std::map<const Window*, std::vector<Entry*>> inputsByWindow;
    for (const auto& [control, entry] : entries_) {
        if (isInput(control->kind()) && control->window())
            inputsByWindow[control->window()].push_back(entry.get());
    }
    for (auto& [window, inputs] : inputsByWindow) {
        // The window's own order first, so that controls in one place keep it.
        std::sort(inputs.begin(), inputs.end(),
                  [](const Entry* a, const Entry* b) { return a->order < b->order; });
        std::vector<QRect> places;
        places.reserve(inputs.size());
        for (const Entry* input : inputs) {
            double left = 0;
            double top = 0;
            for (const Control* at = input->control; at && at->kind() != ControlKind::Window;
                 at = at->parent()) {
                left += at->left();
                top += at->top();
            }
            places.push_back(scale_.toPixels(left, top, input->control->width(), input->control->height()));
        }
        const std::vector<std::size_t> order = readingOrder(places);
        for (std::size_t i = 1; i < order.size(); ++i) {
            QWidget::setTabOrder(inputs[order[i - 1]]->widget, inputs[order[i]]->widget);
        }
    }
}

void ControlMirror::applyGeometry(Entry& entry) {
    const Control& c = *entry.control;
    const QRect rect = scale_.toPixels(c.left(), c.top(), c.width(), c.height());
    QWidget* w = entry.widget;
    if (c.kind() == ControlKind::Window) {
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
        bar->setOrientation(rect.width() > rect.height() ? Qt::Horizontal : Qt::Vertical);
    }
}

// Something else (a window manager placing a new window clear of others) moved a window that
// only the program places: it goes back, a few times at most, so a manager that insists wins.
void ControlMirror::placeAgainSoon(Entry& entry) {
    constexpr int kMaxAttempts = 5;
    if (replaceAttempts_ >= kMaxAttempts) return;
    ++replaceAttempts_;
    Entry* e = &entry;
    QTimer::singleShot(0, this, [this, e] {
        if (detached_ || !e->widget->isVisible()) return;
        Raised applying(applying_);
        applyGeometry(*e);
        QTimer::singleShot(1000, this, [this] { replaceAttempts_ = 0; });
    });
}

void ControlMirror::applyText(Entry& entry) {
    const Control& c = *entry.control;
    if (auto* line = qobject_cast<QLineEdit*>(entry.widget)) {
        const QString text = displayText(c.text(), false);
        if (line->text() != text) line->setText(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(entry.widget)) {
        const QString text = displayText(c.text(), true);
        const QString shown = edit->toPlainText();
        if (shown != text) replaceChangedPart(*edit, shown, text);
    } else {
        return;
    }
    applySelection(entry);
}

void ControlMirror::applySelection(Entry& entry) {
    if (entry.keepWidgetSelection) return;
    const Control& c = *entry.control;
    const bool multiLine = qobject_cast<QPlainTextEdit*>(entry.widget) != nullptr;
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
        if (cursor.anchor() == start && cursor.position() == end) return;
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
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

void ControlMirror::applyItems(Entry& entry) {
    const Control& c = *entry.control;
    QStringList items;
    items.reserve(static_cast<qsizetype>(c.items().size()));
    for (const std::string& item : c.items()) items.push_back(toQ(item));
    if (auto* list = qobject_cast<QListWidget*>(entry.widget)) {
        bool same = list->count() == items.size();
        for (int i = 0; same && i < list->count(); ++i) same = list->item(i)->text() == items[i];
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
    applyListIndex(entry);
}

void ControlMirror::applyListIndex(Entry& entry) {
    const int index = entry.control->listIndex();
    if (auto* list = qobject_cast<QListWidget*>(entry.widget)) {
        if (list->currentRow() != index) list->setCurrentRow(index);
        if (index < 0) list->clearSelection();
    } else if (auto* combo = qobject_cast<QComboBox*>(entry.widget)) {
        if (combo->currentIndex() != index) combo->setCurrentIndex(index);
    }
}

void ControlMirror::applyValue(Entry& entry) {
    const Control& c = *entry.control;
    if (auto* bar = qobject_cast<QScrollBar*>(entry.widget)) {
        bar->setRange(0, std::max(0, c.max()));
        if (bar->value() != c.value()) bar->setValue(c.value());
    } else if (auto* option = qobject_cast<QRadioButton*>(entry.widget)) {
        if (option->isChecked() != (c.value() != 0)) option->setChecked(c.value() != 0);
    }
}

void ControlMirror::applyBackColor(Entry& entry) {
    const Control& c = *entry.control;
    QWidget* w = entry.widget;
    const Look look = lookOf(c.name());
    const bool moviePanel = moviePanels_.count(&c) > 0;
    QPalette palette = w->palette();
    std::optional<Rgb> fill = look.background;
    if (!fill) {
        // White is the model's default; on labels, frames and panels it is no colour at all.
        const bool plain = c.backColor() == Rgb{};
        switch (c.kind()) {
            case ControlKind::TextBox:
            case ControlKind::ListBox:
            case ControlKind::ComboBox:
                palette.setColor(QPalette::Base, toColor(c.backColor()));
                w->setPalette(palette);
                return;
            case ControlKind::Window:
            case ControlKind::ScrollBar:
            case ControlKind::Button:
                return;
            default:
                if (!plain) fill = c.backColor();
                break;
        }
    }
    if (moviePanel || !fill) {
        w->setAutoFillBackground(false);
        return;
    }
    palette.setColor(QPalette::Window, toColor(*fill));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
    if (look.framed) {
        if (auto* label = qobject_cast<QLabel*>(w)) label->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    if (look.alignRight) {
        if (auto* label = qobject_cast<QLabel*>(w)) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void ControlMirror::applyFont(Entry& entry) {
    const Control& c = *entry.control;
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
            if (w->isMinimized() || w->isMaximized()) w->showNormal();
            break;
    }
}

void ControlMirror::applyTopMost(Entry& entry) {
    const Control& c = *entry.control;
    if (c.kind() != ControlKind::Window) return;
    const bool topMost = static_cast<const Window*>(&c)->topMost();
    QWidget* w = entry.widget;
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topMost) return;
    const bool shown = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    if (shown) w->show();  // changing the flags hides a window
}

// Siblings are stacked by the model's z-order, the later-made one above among equals; players
// that are not controls stay beneath the controls of their panel.
void ControlMirror::restackChildren(const Control* parent) {
    if (!parent) return;
    Entry* parentEntry = entryOf(*parent);
    if (!parentEntry) return;
    std::vector<Entry*> children;
    std::vector<QWidget*> players;   // bottom first, as they stand
    std::vector<QWidget*> overlays;  // the program's own covers: above everything
    for (QObject* child : parentEntry->widget->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow()) continue;
        if (widget->property("overlay").toBool()) {
            overlays.push_back(widget);
            continue;
        }
        auto it = byWidget_.find(widget);
        if (it == byWidget_.end()) {
            players.push_back(widget);
        } else {
            children.push_back(it->second);
        }
    }
    for (auto it = players.rbegin(); it != players.rend(); ++it) (*it)->lower();
    std::sort(children.begin(), children.end(), [](const Entry* a, const Entry* b) {
        if (a->control->zOrder() != b->control->zOrder()) return a->control->zOrder() < b->control->zOrder();
        return a->order < b->order;
    });
    for (Entry* child : children) child->widget->raise();
    for (QWidget* overlay : overlays) overlay->raise();
}

void ControlMirror::updateCovering(const Window& window) {
    Entry* windowEntry = entryOf(window);
    if (!windowEntry) return;
    std::vector<Entry*> tops;
    for (QObject* child : windowEntry->widget->children()) {
        auto it = byWidget_.find(child);
        if (it != byWidget_.end() && it->second->control->parent() == &window) tops.push_back(it->second);
    }
    std::sort(tops.begin(), tops.end(), [](const Entry* a, const Entry* b) {
        if (a->control->zOrder() != b->control->zOrder()) return a->control->zOrder() < b->control->zOrder();
        return a->order < b->order;
    });
    std::vector<Layer> layers;
    layers.reserve(tops.size());
    for (const Entry* top : tops) {
        const Control& c = *top->control;
        Layer layer;
        layer.rect = top->widget->geometry();
        layer.shown = c.visible();
        layer.covers = c.kind() == ControlKind::Panel;
        if (moviePanels_.count(&c)) {
            // Only the panel's own widgets draw; its movie lies beneath every widget.
            for (QObject* child : top->widget->children()) {
                auto* widget = qobject_cast<QWidget*>(child);
                if (widget && !widget->isWindow() && !widget->isHidden()) {
                    layer.body += widget->geometry().translated(layer.rect.topLeft()).intersected(layer.rect);
                }
            }
        } else {
            layer.body = layer.rect;
        }
        layers.push_back(layer);
    }
    const std::vector<QRegion> parts = visibleParts(layers);
    Raised applying(applying_);
    for (std::size_t i = 0; i < tops.size(); ++i) {
        QWidget* w = tops[i]->widget;
        const QRegion local = parts[i].translated(-layers[i].rect.topLeft());
        const bool show = layers[i].shown && !local.isEmpty();
        if (show) {
            if (local == QRegion(QRect(QPoint(0, 0), layers[i].rect.size()))) {
                if (!w->mask().isEmpty()) w->clearMask();
            } else if (w->mask() != local) {
                w->setMask(local);
            }
        }
        if (w->isHidden() == show) w->setVisible(show);
    }
}

// ---------------------------------------------------------------- the model's news

void ControlMirror::controlChanged(const Control& control, ControlProperty property) {
    Entry* entry = entryOf(control);
    if (!entry) {
        widgetFor(control);  // made with every property in place
    } else {
        apply(*entry, property);
    }
    for (const Listener& listener : listeners_) listener(control, property);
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

void ControlMirror::mirrorAll(Window& window) {
    widgetFor(window);
    for (Control* control : window.controls()) widgetFor(*control);
    restackChildren(&window);
    for (Control* control : window.controls()) {
        if (isContainer(control->kind())) restackChildren(control);
    }
    updateCovering(window);
    orderTabsSoon();
}

// ---------------------------------------------------------------- what the user does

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
    if (code != 0) userAction(*entry, [&] { target->userKeyDown(code); });
    if (detached_) return true;

    const std::u32string typed = typedCharacters(*key);
    if (typed.empty()) return false;
    if (typed == U"\b") takeWholeLineBreak(*target);
    bool dropped = false;
    for (char32_t c : typed) {
        userAction(*entry, [&] { dropped = !target->userTypeChar(c) || dropped; });
        if (detached_) return true;
    }
    // A text box's typing is done (escape is no edit); other widgets act on a key nobody dropped.
    const bool editedByModel = target->kind() == ControlKind::TextBox && typed != U"\x1b";
    return editedByModel || dropped;
}

}  // namespace pv::qt
