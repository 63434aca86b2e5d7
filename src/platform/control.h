#pragma once

// The native controls of the program's windows as the core sees them: a small model per control
// (visibility, text, list items, geometry in twips...) that the core reads and writes, and that
// the front end mirrors on screen. Program-side setters fire the control's own events the way
// the classic controls do (setting a text box's text fires Change, setting a list's index fires
// Click); the user* entry points are how the front end reports what the user did.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pv {

enum class ControlKind {
    Window,
    Panel,
    Frame,
    TextBox,
    ListBox,
    ComboBox,
    ScrollBar,
    OptionButton,
    Label,
    Button
};

// The kind's name in lower case, as the scripted driver and the web page spell it.
const char* controlKindName(ControlKind kind);

// Whether controls of the kind take the keys and the focus; the others leave both to their window.
bool isInput(ControlKind kind);

enum class ControlProperty {
    Visible,
    Enabled,
    Text,
    Caption,
    Items,
    ListIndex,
    Value,
    Max,
    Selection,
    BackColor,
    Geometry,
    Font,
    ZOrder,
    TabStop,
    WindowState,
    TopMost
};

struct Rgb {
    int r = 255;
    int g = 255;
    int b = 255;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

enum class Border { None, Single };
enum class TextAlignment { Left, Right, Centre };

// How a control is drawn, fixed by its window's design: nothing the program changes.
struct Looks {
    Border border = Border::None;
    TextAlignment alignment = TextAlignment::Left;
    // A label or panel fills its background even when it is white, the colour that otherwise
    // leaves what lies beneath showing.
    bool opaque = false;
    std::optional<Rgb> foreColor{};  // none: the desktop's text colour
    bool bold = false;
};

inline constexpr double kDesignFontSize = 8;  // points

class Control;
class Window;

// The front end's view of the model: told of every change the core makes.
class ControlObserver {
  public:
    virtual ~ControlObserver() = default;
    virtual void controlChanged(const Control& control, ControlProperty property) = 0;
    // The keyboard focus moved by the program (to a control, a window, or a player by name).
    virtual void focusChanged(const std::string& focusedName) = 0;
};

// The one keyboard focus of the program, shared by all windows and players.
class FocusScope {
  public:
    void setObserver(ControlObserver* observer) { observer_ = observer; }
    ControlObserver* observer() const { return observer_; }

    const std::string& focusedName() const { return focusedName_; }
    Control* focusedControl() const { return focusedControl_; }

    // Moves the focus to a control (firing LostFocus and GotFocus) when it can take it.
    void moveTo(Control& control);
    // A movie player took the focus: the control that had it loses it.
    void moveToPlayer(const std::string& playerName);
    // The window itself takes the focus back from a player: it goes to the window's last
    // focused control when that can still take it, else to the window.
    void moveToWindow(Window& window);
    // The focused control was hidden (or a container of it): the window keeps the focus.
    void dropTo(Window& window);

  private:
    void leaveCurrent();
    void announce();

    ControlObserver* observer_ = nullptr;
    std::string focusedName_;
    Control* focusedControl_ = nullptr;
};

class Control {
  public:
    Control(Window* window, Control* parent, std::string name, ControlKind kind);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    const std::string& name() const { return name_; }
    ControlKind kind() const { return kind_; }
    Control* parent() const { return parent_; }
    Window* window() const { return window_; }
    // Its place among the window's controls as they were made; 0 for the window itself.
    std::size_t creationOrder() const { return creationOrder_; }
    const Looks& looks() const { return looks_; }
    void setLooks(const Looks& looks) { looks_ = looks; }

    // -- visibility and state
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    bool shownOnScreen() const;                     // visible with every container up to the window
    bool isWithin(const Control& container) const;  // the container itself or one of its children
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool tabStop);
    Rgb backColor() const { return backColor_; }
    void setBackColor(Rgb color);

    // -- texts: Text of text boxes (and drop-down lists), Caption of the rest
    const std::string& text() const { return text_; }
    void setText(const std::string& text);  // fires Change when the text differs
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool multiLine) { multiLine_ = multiLine; }
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setSelection(int start, int length);
    void selectAll();

    // -- lists and drop-down lists
    const std::vector<std::string>& items() const { return items_; }
    int listCount() const { return static_cast<int>(items_.size()); }
    void addItem(const std::string& item);
    void clear();  // empties the list; nothing selected
    int listIndex() const { return listIndex_; }
    // Selects an item (-1 for none); fires Click when the index changes. An index outside the
    // list is ignored.
    void setListIndex(int index);
    std::string selectedItem() const;

    // -- scroll bars and option buttons
    int value() const { return value_; }
    void setValue(int value);  // scroll bar: fires Change; option button: non-zero chooses it and fires Click
    int max() const { return max_; }
    void setMax(int max);
    void setOptionGroup(std::vector<Control*> group) { optionGroup_ = std::move(group); }

    // -- geometry in twips, font size in points
    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    void move(double left, double top, double width, double height);
    double fontSize() const { return fontSize_; }
    void setFontSize(double points);
    void bringToFront();                     // z-order position 0 among its siblings
    long zOrder() const { return zOrder_; }  // larger is nearer the front

    // -- focus
    bool focused() const;
    bool canTakeFocus() const;
    void setFocus();  // does nothing when the control cannot take the focus

    // -- events, wired by the window that owns the control
    std::function<void()> onChange;
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void(int& keyAscii)> onKeyPress;  // set to 0 to drop the key
    std::function<void(int& keyCode)> onKeyDown;

    // -- what the user does (front ends and the driver call these)
    // Key preview, KeyPress, then the edit and Change. False when a handler dropped the key, so a
    // front end knows not to let its own widget act on it.
    bool userTypeChar(char32_t character);
    void userSetText(const std::string& text);  // a paste: the text replaced at once, one Change
    void userClick();
    void userDblClick();
    void userSelect(int index);  // picks a list item: Click even when it was already chosen
    void userFocus();
    // False when a handler dropped the key (set its code to 0).
    bool userKeyDown(int keyCode);
    void userSetValue(int value);  // a scroll bar moved

  protected:
    void notify(ControlProperty property);

  private:
    friend class Window;

    Window* window_;
    Control* parent_;
    std::string name_;
    ControlKind kind_;
    bool visible_ = true;
    bool enabled_ = true;
    bool tabStop_ = true;
    bool multiLine_ = false;
    Rgb backColor_{};
    std::string text_;
    std::string caption_;
    int selStart_ = 0;
    int selLength_ = 0;
    // Where selStart_ lies in text_, in bytes: typing edits at the caret without walking the text,
    // so typing a long text stays linear. Only trusted for backing over a character while text_ is
    // valid UTF-8 (a stray byte makes characters and bytes count differently).
    std::size_t selStartByte_ = 0;
    bool textIsUtf8_ = true;
    std::vector<std::string> items_;
    int listIndex_ = -1;
    int value_ = 0;
    int max_ = 32767;
    std::vector<Control*> optionGroup_;
    double left_ = 0;
    double top_ = 0;
    double width_ = 0;
    double height_ = 0;
    double fontSize_ = kDesignFontSize;
    long zOrder_ = 0;
    std::size_t creationOrder_ = 0;
    Looks looks_{};
};

// A top-level window: a control that owns the others by name and shares the program's focus.
class Window : public Control {
  public:
    Window(FocusScope& focus, std::string name);

    FocusScope& focusScope() const { return focus_; }
    ControlObserver* observer() const { return focus_.observer(); }

    // Creates a control of this window; the window keeps it for its whole life.
    Control& add(Control* parent, const std::string& name, ControlKind kind);
    Control* find(const std::string& name) const;
    const std::vector<Control*>& controls() const { return order_; }

    WindowState windowState() const { return windowState_; }
    void setWindowState(WindowState state);
    // The user minimised, restored or maximised the window: the model follows, and Resize fires.
    void userSetWindowState(WindowState state);
    bool topMost() const { return topMost_; }
    void setTopMost(bool topMost);
    // The user closes the window (its close box, the desktop's close key): Unload runs, then the
    // window goes from the screen.
    void userClose();

    long nextZOrder() { return ++zCounter_; }
    Control* lastFocused() const { return lastFocused_; }
    void rememberFocus(Control* control) { lastFocused_ = control; }

    // Key preview: runs before the focused control's own key events.
    std::function<void(int& keyAscii)> onKeyPreviewPress;
    std::function<void(int& keyCode)> onKeyPreviewDown;
    // The window's size or state changed, by the program or by the user.
    std::function<void()> onResize;
    // The window is being closed by the user.
    std::function<void()> onUnload;

  private:
    FocusScope& focus_;
    std::map<std::string, std::unique_ptr<Control>> owned_;
    std::vector<Control*> order_;
    WindowState windowState_ = WindowState::Normal;
    bool topMost_ = false;
    long zCounter_ = 0;
    Control* lastFocused_ = nullptr;
};

// "PBox" and 3 give "PBox(3)", the name of a control in a control array.
std::string indexedName(const std::string& base, int index);

}  // namespace pv
