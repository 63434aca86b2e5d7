/*
 * Implements the control model. Each setter compares, stores and tells the window's observer which
 * property changed, and only then fires the control's own event, so the front end mirrors a change
 * before a handler acts on it. FocusScope holds the single focused control or, when a player or
 * window has the focus, only a name. Each move makes the old holder lose the focus (LostFocus)
 * before the new one is announced and gets GotFocus. The user* methods run the window's key
 * preview and the control's handlers first, and edit only what those let through. Window owns its
 * controls by name and keeps a separate list in creation order.
 */
#include "platform/control.h"

#include <algorithm>
#include <utility>

#include "platform/text.h"

namespace pv {

const char* controlKindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Window:
            return "window";
        case ControlKind::Panel:
            return "panel";
        case ControlKind::Frame:
            return "frame";
        case ControlKind::TextBox:
            return "textbox";
        case ControlKind::ListBox:
            return "listbox";
        case ControlKind::ComboBox:
            return "combobox";
        case ControlKind::ScrollBar:
            return "scrollbar";
        case ControlKind::OptionButton:
            return "optionbutton";
        case ControlKind::Label:
            return "label";
        case ControlKind::Button:
            return "button";
    }
    // Reached only for a value outside the enumerators, such as one cast from an int.
    return "control";
}

bool isInput(ControlKind kind) {
    switch (kind) {
        case ControlKind::TextBox:
        case ControlKind::ListBox:
        case ControlKind::ComboBox:
        case ControlKind::ScrollBar:
        case ControlKind::OptionButton:
        case ControlKind::Button:
            return true;
        case ControlKind::Window:
        case ControlKind::Panel:
        case ControlKind::Frame:
        case ControlKind::Label:
            return false;
    }
    return false;
}

namespace {

// Byte offset of the character chars characters after the one at byte offset from in a UTF-8
// text (its end when past it).
std::size_t byteOffset(const std::string& utf8, int chars, std::size_t offset = 0) {
    // Each step passes one lead byte and then every continuation byte (10xxxxxx) after it; e.g. in
    // "aé" (61 C3 A9), two characters from offset 0 reach byte 3.
    for (int counted = 0; offset < utf8.size() && counted < chars; ++counted) {
        ++offset;
        while (offset < utf8.size() && (static_cast<unsigned char>(utf8[offset]) & 0xC0) == 0x80) ++offset;
    }
    return offset;
}

int charLength(const std::string& utf8) {
    return static_cast<int>(text::length(utf8));
}

// A text counts as UTF-8 only when decoding it to code points and encoding them again gives back
// the same bytes.
bool isUtf8(const std::string& text) {
    return text::fromUtf32(text::toUtf32(text)) == text;
}

// Every handler is optional; an empty std::function is skipped, since calling one would throw.
void fire(const std::function<void()>& handler) {
    if (handler) handler();
}

}  // namespace

// ---------------------------------------------------------------- FocusScope

void FocusScope::leaveCurrent() {
    // The scope is cleared before LostFocus fires, so that handler already sees no focused
    // control.
    Control* previous = focusedControl_;
    focusedControl_ = nullptr;
    focusedName_.clear();
    if (previous) fire(previous->onLostFocus);
}

void FocusScope::announce() {
    if (observer_) observer_->focusChanged(focusedName_);
}

void FocusScope::moveTo(Control& control) {
    // A disabled, hidden or non-input control is refused, and focusing the focused control again
    // fires nothing.
    if (!control.canTakeFocus()) return;
    if (focusedControl_ == &control) return;
    leaveCurrent();
    focusedControl_ = &control;
    focusedName_ = control.name();
    // Remembered so that moveToWindow can return the focus here after a player held it.
    if (Window* window = control.window()) window->rememberFocus(&control);
    announce();
    fire(control.onGotFocus);
}

void FocusScope::moveToPlayer(const std::string& playerName) {
    // A player that already holds the focus by name is not announced again.
    if (!focusedControl_ && focusedName_ == playerName) return;
    leaveCurrent();
    focusedName_ = playerName;
    announce();
}

void FocusScope::dropTo(Window& window) {
    leaveCurrent();
    focusedName_ = window.name();
    announce();
}

void FocusScope::moveToWindow(Window& window) {
    // Example: Text2 has the focus, a player takes it, then the window takes it back; Text2 gets
    // it again through moveTo if it is still enabled and shown, else the window holds the focus by
    // name.
    Control* last = window.lastFocused();
    if (last && last->canTakeFocus()) {
        moveTo(*last);
        return;
    }
    if (!focusedControl_ && focusedName_ == window.name()) return;
    leaveCurrent();
    focusedName_ = window.name();
    announce();
}

// ---------------------------------------------------------------- Control

Control::Control(Window* window, Control* parent, std::string name, ControlKind kind)
    : window_(window), parent_(parent), name_(std::move(name)), kind_(kind) {
    // Option buttons keep a tab stop, while labels, panels, frames and windows start without one;
    // every other kind keeps the default of true.
    if (kind_ == ControlKind::OptionButton || kind_ == ControlKind::Label || kind_ == ControlKind::Panel ||
        kind_ == ControlKind::Frame || kind_ == ControlKind::Window) {
        tabStop_ = kind_ == ControlKind::OptionButton;
    }
    if (kind_ == ControlKind::ScrollBar) max_ = 32767;
}

void Control::notify(ControlProperty property) {
    // Only controls of a window whose scope has an observer report changes; a window's window_ is
    // itself.
    if (window_ && window_->observer()) window_->observer()->controlChanged(*this, property);
}

void Control::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    notify(ControlProperty::Visible);
    // Hiding a container also hides its contents, so a focused control anywhere inside it passes
    // the focus to the window; showing the container again does not give the focus back.
    if (!visible && window_) {
        FocusScope& focus = window_->focusScope();
        if (Control* focused = focus.focusedControl(); focused && focused->isWithin(*this)) {
            focus.dropTo(*window_);
        }
    }
}

bool Control::isWithin(const Control& container) const {
    // Walks the parent chain from the control itself up to the window, whose parent is null.
    for (const Control* c = this; c; c = c->parent_) {
        if (c == &container) return true;
    }
    return false;
}

bool Control::shownOnScreen() const {
    // One hidden container is enough to keep a visible control off the screen.
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->visible_) return false;
    }
    return true;
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    notify(ControlProperty::Enabled);
}

void Control::setTabStop(bool tabStop) {
    if (tabStop_ == tabStop) return;
    tabStop_ = tabStop;
    notify(ControlProperty::TabStop);
}

void Control::setBackColor(Rgb color) {
    if (backColor_ == color) return;
    backColor_ = color;
    notify(ControlProperty::BackColor);
}

void Control::setText(const std::string& text) {
    if (text_ == text) return;
    text_ = text;
    // Any new text puts the selection back at the start, byte offset included, and re-checks
    // UTF-8, which typing needs in order to step back by bytes.
    selStart_ = 0;
    selLength_ = 0;
    selStartByte_ = 0;
    textIsUtf8_ = isUtf8(text_);
    notify(ControlProperty::Text);
    fire(onChange);
}

void Control::setCaption(const std::string& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    notify(ControlProperty::Caption);
}

void Control::setSelection(int start, int length) {
    // Counts in characters, not bytes. Example: in a 5-character text, start 7 and length 3 become
    // 5 and 0, while start 2 and length 10 become 2 and 3.
    const int size = charLength(text_);
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    if (selStart_ == start && selLength_ == length) return;
    selStart_ = start;
    selLength_ = length;
    // Caches the caret's byte position so that typing edits without walking the text.
    selStartByte_ = byteOffset(text_, start);
    notify(ControlProperty::Selection);
}

void Control::selectAll() {
    setSelection(0, charLength(text_));
}

void Control::addItem(const std::string& item) {
    items_.push_back(item);
    notify(ControlProperty::Items);
}

void Control::clear() {
    // An empty list with nothing selected sends no notice.
    if (items_.empty() && listIndex_ == -1) return;
    items_.clear();
    listIndex_ = -1;
    notify(ControlProperty::Items);
}

void Control::setListIndex(int index) {
    if (index < -1 || index >= listCount()) return;
    if (listIndex_ == index) return;
    listIndex_ = index;
    if (kind_ == ControlKind::ComboBox) {
        // A drop-down list shows its chosen item as its text. text_ is written directly here, so
        // no Change fires and the character selection is kept; only its byte offset is recomputed.
        text_ = index >= 0 ? items_[static_cast<std::size_t>(index)] : std::string();
        selStartByte_ = byteOffset(text_, selStart_);
        textIsUtf8_ = isUtf8(text_);
    }
    notify(ControlProperty::ListIndex);
    // Click fires after the notice, so its handler sees the new index and text.
    fire(onClick);
}

std::string Control::selectedItem() const {
    return listIndex_ >= 0 && listIndex_ < listCount() ? items_[static_cast<std::size_t>(listIndex_)]
                                                       : std::string();
}

void Control::setValue(int value) {
    if (kind_ == ControlKind::OptionButton) {
        // Any non-zero value chooses the button and is stored as 1; setting the button to the
        // state it already has does nothing.
        const bool chosen = value != 0;
        if ((value_ != 0) == chosen) return;
        value_ = chosen ? 1 : 0;
        if (chosen) {
            // Choosing a button clears every other chosen button of its group, each with its own
            // notice but no event; Click fires only on the one chosen.
            for (Control* other : optionGroup_) {
                if (other != this && other->value_ != 0) {
                    other->value_ = 0;
                    other->notify(ControlProperty::Value);
                }
            }
        }
        notify(ControlProperty::Value);
        if (chosen) fire(onClick);
        return;
    }
    // Other kinds clamp to 0..max, a negative max counting as 0. Example: with max 100, 150 stores
    // 100; with max -5, any value stores 0.
    value = std::clamp(value, 0, std::max(0, max_));
    if (value_ == value) return;
    value_ = value;
    notify(ControlProperty::Value);
    fire(onChange);
}

void Control::setMax(int max) {
    if (max_ == max) return;
    max_ = max;
    notify(ControlProperty::Max);
    // Lowering a scroll bar's max below its value pulls the value down through setValue, which
    // fires Change.
    if (kind_ == ControlKind::ScrollBar && value_ > std::max(0, max_)) setValue(std::max(0, max_));
}

// Each edge setter goes through move, so a single Geometry notice reports the change.
void Control::setLeft(double twips) {
    move(twips, top_, width_, height_);
}
void Control::setTop(double twips) {
    move(left_, twips, width_, height_);
}
void Control::setWidth(double twips) {
    move(left_, top_, twips, height_);
}
void Control::setHeight(double twips) {
    move(left_, top_, width_, twips);
}

void Control::move(double left, double top, double width, double height) {
    if (left_ == left && top_ == top && width_ == width && height_ == height) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    notify(ControlProperty::Geometry);
}

void Control::setFontSize(double points) {
    if (fontSize_ == points) return;
    fontSize_ = points;
    notify(ControlProperty::Font);
}

void Control::bringToFront() {
    // Each call takes the window's next counter value, so the control brought to the front last
    // has the largest zOrder; without a window the order stays as it was but the notice is still
    // sent.
    if (window_) zOrder_ = window_->nextZOrder();
    notify(ControlProperty::ZOrder);
}

bool Control::focused() const {
    return window_ && window_->focusScope().focusedControl() == this;
}

bool Control::canTakeFocus() const {
    // All three conditions are needed: enabled, shown through every container, and an input kind.
    return enabled_ && shownOnScreen() && isInput(kind_);
}

void Control::setFocus() {
    if (window_) window_->focusScope().moveTo(*this);
}

// ---------------------------------------------------------------- user input

bool Control::userTypeChar(char32_t character) {
    int key = static_cast<int>(character);
    // The window's preview sees the key first and may change it or drop it by setting it to 0; the
    // control's KeyPress then sees only what the preview left.
    if (window_ && window_->onKeyPreviewPress) {
        window_->onKeyPreviewPress(key);
        if (key == 0) return false;
    }
    if (onKeyPress) {
        onKeyPress(key);
        if (key == 0) return false;
    }
    // Only text boxes edit their text; for other kinds the key counts as kept.
    if (kind_ != ControlKind::TextBox) return true;
    std::string inserted;
    // Backspace (8) inserts nothing, removing the selection or the character before the caret.
    // Enter (13) inserts CR LF only in a multi-line box. Any other code below 32 is ignored.
    if (key == 8) {
        inserted.clear();
    } else if (key == 13) {
        if (!multiLine_) return true;
        inserted = "\r\n";
    } else if (key < 32) {
        return true;
    } else {
        inserted = text::fromCodePoint(static_cast<char32_t>(key));
    }
    int start = selStart_;
    int length = selLength_;
    // Example: with the caret at 3 and no selection, Backspace gives start 2 and length 1; at 0
    // there is nothing to delete.
    if (key == 8 && length == 0) {
        if (start == 0) return true;
        --start;
        length = 1;
    }
    std::size_t from = selStartByte_;
    // start falls below selStart_ only after that Backspace step, so from moves back by one
    // character from the cached caret byte.
    if (start < selStart_) {
        if (textIsUtf8_) {
            // Back to the lead byte of the character before the caret.
            do --from;
            while (from > 0 && (static_cast<unsigned char>(text_[from]) & 0xC0) == 0x80);
        } else {
            // Text that is not valid UTF-8 is recounted from its start, since its bytes and
            // characters may not line up.
            from = byteOffset(text_, start);
        }
    }
    // to lies length characters after from, so a key typed over a selection replaces exactly that
    // selection.
    const std::size_t to = byteOffset(text_, length, from);
    const int caret = start + charLength(inserted);
    // Edited in place: typing at the end of a long text copies nothing but the new character.
    if (text_.compare(from, to - from, inserted) != 0) {
        text_.replace(from, to - from, inserted);
        selStart_ = caret;
        selLength_ = 0;
        // The caret's byte offset follows directly from the edit, with no recount.
        selStartByte_ = from + inserted.size();
        notify(ControlProperty::Text);
        fire(onChange);
    } else {
        setSelection(caret, 0);
    }
    return true;
}

void Control::userSetText(const std::string& text) {
    // Only text boxes accept a paste; setText fires Change once, then the caret goes to the end of
    // the new text.
    if (kind_ == ControlKind::TextBox) {
        setText(text);
        setSelection(charLength(text_), 0);
    }
}

void Control::userClick() {
    // Disabled controls ignore clicks. A click on an unchosen option button chooses it through
    // setValue, which fires Click; on a chosen one, Click fires directly.
    if (!enabled_) return;
    if (kind_ == ControlKind::OptionButton) {
        if (value_ == 0) {
            setValue(1);  // fires Click
            return;
        }
    }
    fire(onClick);
}

void Control::userDblClick() {
    if (enabled_) fire(onDblClick);
}

void Control::userSelect(int index) {
    // Out-of-range or disabled picks are ignored; a new index fires Click through setListIndex,
    // and re-picking the current item fires it here.
    if (!enabled_ || index < -1 || index >= listCount()) return;
    if (listIndex_ != index) {
        setListIndex(index);  // fires Click
    } else {
        fire(onClick);
    }
}

void Control::userFocus() {
    setFocus();
}

bool Control::userKeyDown(int keyCode) {
    // The preview may drop the key, and so may the control's handler; the result tells whether the
    // key survived both.
    if (window_ && window_->onKeyPreviewDown) {
        window_->onKeyPreviewDown(keyCode);
        if (keyCode == 0) return false;
    }
    if (onKeyDown) onKeyDown(keyCode);
    return keyCode != 0;
}

void Control::userSetValue(int value) {
    setValue(value);
}

// ---------------------------------------------------------------- Window

Window::Window(FocusScope& focus, std::string name)
    : Control(this, nullptr, std::move(name), ControlKind::Window), focus_(focus) {
    setTabStop(false);
}

Control& Window::add(Control* parent, const std::string& name, ControlKind kind) {
    // A null parent makes the window the parent; order_ keeps the controls in creation order while
    // owned_ holds them by name.
    auto control = std::make_unique<Control>(this, parent ? parent : this, name, kind);
    Control& ref = *control;
    ref.creationOrder_ = order_.size();
    order_.push_back(&ref);
    owned_[name] = std::move(control);
    return ref;
}

Control* Window::find(const std::string& name) const {
    // The window's own name finds the window, which owned_ does not hold.
    if (name == this->name()) return const_cast<Window*>(this);
    auto it = owned_.find(name);
    return it == owned_.end() ? nullptr : it->second.get();
}

// setWindowState notifies the observer, while userSetWindowState only updates the model; both fire
// Resize.
void Window::setWindowState(WindowState state) {
    if (windowState_ == state) return;
    windowState_ = state;
    notify(ControlProperty::WindowState);
    if (onResize) onResize();
}

void Window::userSetWindowState(WindowState state) {
    if (windowState_ == state) return;
    windowState_ = state;
    if (onResize) onResize();
}

// Unload runs while the window is still visible; hiding the window then moves any focus inside it
// to the window.
void Window::userClose() {
    if (onUnload) onUnload();
    setVisible(false);
}

void Window::setTopMost(bool topMost) {
    if (topMost_ == topMost) return;
    topMost_ = topMost;
    notify(ControlProperty::TopMost);
}

// Example: "optCopy1" and 0 give "optCopy1(0)".
std::string indexedName(const std::string& base, int index) {
    return base + "(" + std::to_string(index) + ")";
}

}  // namespace pv
