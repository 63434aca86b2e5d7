#pragma once

// The services of the desktop that the core asks for: message boxes, pop-up menus, clipboard,
// shell, keystrokes to other programs, their windows, the mouse hook, the screen, the running
// copies, today's date and the user's settings, and the program's own life.

#include <functional>
#include <string>
#include <vector>

#include "platform/user_settings.h"

namespace pv {

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
    std::string text;
    std::string title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1;  // 1-based: the first or second button
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual MsgAnswer messageBox(const MessageBoxRequest& request) = 0;
    // Shows a pop-up menu at the mouse pointer; the chosen item's index, or -1 when dismissed.
    virtual int popupMenu(const std::vector<std::string>& items) = 0;
};

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const std::string& text) = 0;
    // The text, and the same cells as a table for a program that takes one: a spreadsheet then
    // keeps each cell as written instead of reading "1/4" as a date. The text alone by default.
    virtual void setTextAndTable(const std::string& text,
                                 const std::vector<std::vector<std::string>>& /*cells*/) {
        setText(text);
    }
};

class Shell {
  public:
    virtual ~Shell() = default;
    // Opens a file or an address with the program registered for it. verb "" is the default
    // action; showMode follows the classic values (0 hidden, 1 normal, 3 maximised). True when
    // the desktop took it on; whether the program it started then did its job is not known.
    virtual bool open(const std::string& target, const std::string& verb, int showMode) = 0;
    // A fresh copy of a file, under the same name in a new folder of its own, for another
    // program to open and change while the original stays as it is; the copies go when the
    // program ends. "" when no copy could be made.
    virtual std::string freshCopy(const std::string& file) = 0;
};

using WindowHandle = unsigned long;

struct OutsideWindow {
    WindowHandle handle = 0;
    std::string title;
};

class OtherWindows {
  public:
    virtual ~OtherWindows() = default;
    // Top-level windows in z-order, the program's own included.
    virtual std::vector<OutsideWindow> topLevelWindows() = 0;
    virtual bool ForceForegroundWindow(WindowHandle window) = 0;
    // Keystrokes in send-keys notation ("{TAB}", "^v", "{F1}") to the window with the focus.
    virtual void sendKeys(const std::string& keys, bool wait) = 0;
    // Whether the list can hold other programs' windows at all: some desktops show a program
    // only its own, and a wait for another program's window there learns nothing.
    virtual bool seesOtherWindows() { return true; }
    // Whether keys sent after ForceForegroundWindow reach another program's window.
    virtual bool keysReachOtherWindows() { return true; }
};

class MouseHook {
  public:
    virtual ~MouseHook() = default;
    // The callback receives the mouse message number (512 move, 513/514 left down/up,
    // 516/517 right down/up) for each mouse event over the main window.
    virtual void SetMouseHook(std::function<void(long message)> callback) = 0;
    virtual void RemoveMouseHook() = 0;
};

struct ScreenMetrics {
    int widthPixels = 800;
    int heightPixels = 600;
    int pixelsPerInch = 96;
    double twipsPerPixel() const { return 1440.0 / pixelsPerInch; }
    double widthTwips() const { return widthPixels * twipsPerPixel(); }
    double heightTwips() const { return heightPixels * twipsPerPixel(); }
};

class Environment {
  public:
    virtual ~Environment() = default;
    virtual ScreenMetrics screen() = 0;
    virtual bool anotherInstanceRunning() = 0;
    virtual CalendarDate today() = 0;
    virtual const UserSettings& userSettings() = 0;
};

class EventLoop {
  public:
    virtual ~EventLoop() = default;
    virtual void doEvents() = 0;  // let pending events run
    virtual void sleep(int milliseconds) = 0;
    virtual void endProgram() = 0;  // ends at once; no window handler runs
};

}  // namespace pv
