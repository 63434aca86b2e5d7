#pragma once

// Every port of the core in memory: deterministic, scripted from outside, and logging every
// outside effect.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "headless/event_log.h"
#include "headless/headless_player.h"
#include "headless/virtual_clock.h"
#include "platform/ports.h"

namespace pv::headless {

class HeadlessPlatform final : public PlayerFactory,
                               public ControlObserver,
                               public Dialogs,
                               public Clipboard,
                               public Shell,
                               public OtherWindows,
                               public MouseHook,
                               public Environment,
                               public EventLoop {
  public:
    HeadlessPlatform();

    Ports& ports() { return ports_; }
    EventLog& log() { return log_; }
    const EventLog& log() const { return log_; }
    VirtualClock& clock() { return clock_; }

    // -- scripting
    ScreenMetrics screenMetrics;
    bool otherCopyRunning = false;
    CalendarDate todayDate{2026, 3, 5};
    UserSettings settings;
    void queueAnswer(MsgAnswer answer) { answers_.push_back(answer); }
    // The item chosen in the next pop-up menu, by index or by its text (-1 or an unknown text:
    // the menu is dismissed).
    void queueMenuChoice(int index) { menuChoices_.push_back({index, {}}); }
    void queueMenuChoice(const std::string& itemText) { menuChoices_.push_back({-1, itemText}); }
    void openOutsideWindow(const std::string& title);
    void closeOutsideWindow(const std::string& title);
    // Titles of the program's own top-level windows, listed with the outside ones.
    std::vector<std::string> ownWindowTitles{"Partvane"};
    // The application's help file: the F1 key sent to the program opens it.
    std::string helpFile;
    // No copy of a file can be made (a full disk, an unreadable original).
    bool refuseCopies = false;
    // A desktop that shows the program only its own windows, or takes no keys for others.
    bool outsideWindowsVisible = true;
    bool keysReachOutside = true;
    // Whether the desktop takes on what the shell is asked to open.
    bool shellAccepts = true;
    // The hook reports a mouse message (nothing happens while no hook is set).
    void mouseMessage(long message);

    HeadlessPlayer* player(const std::string& name) const;
    const std::string& clipboardText() const { return clipboard_; }
    bool programEnded() const { return ended_; }
    bool hookSet() const { return static_cast<bool>(hook_); }

    // -- PlayerFactory
    std::unique_ptr<MoviePlayer> createPlayer(const std::string& name, Control& panel) override;
    // -- ControlObserver: the model is the state; only a window minimised is an outside effect
    void controlChanged(const Control& control, ControlProperty property) override;
    void focusChanged(const std::string&) override {}
    // -- Dialogs
    MsgAnswer messageBox(const MessageBoxRequest& request) override;
    int popupMenu(const std::vector<std::string>& items) override;
    // -- Clipboard
    void clear() override;
    void setText(const std::string& text) override;
    // -- Shell
    bool open(const std::string& target, const std::string& verb, int showMode) override;
    // Names a copy under a folder of its own and logs it; nothing is written.
    std::string freshCopy(const std::string& file) override;
    // -- OtherWindows
    std::vector<OutsideWindow> topLevelWindows() override;
    bool ForceForegroundWindow(WindowHandle window) override;
    void sendKeys(const std::string& keys, bool wait) override;
    bool seesOtherWindows() override { return outsideWindowsVisible; }
    bool keysReachOtherWindows() override { return keysReachOutside; }
    // -- MouseHook
    void SetMouseHook(std::function<void(long)> callback) override;
    void RemoveMouseHook() override;
    // -- Environment
    ScreenMetrics screen() override { return screenMetrics; }
    bool anotherInstanceRunning() override { return otherCopyRunning; }
    CalendarDate today() override { return todayDate; }
    const UserSettings& userSettings() override { return settings; }
    // -- EventLoop
    void doEvents() override {}
    void sleep(int milliseconds) override;
    void endProgram() override;

  private:
    EventLog log_;
    VirtualClock clock_;
    Ports ports_;
    std::deque<MsgAnswer> answers_;
    struct MenuChoice {
        int index;         // used when no item text is given
        std::string text;  // the item chosen by its text
    };
    std::deque<MenuChoice> menuChoices_;
    std::vector<OutsideWindow> outside_;
    WindowHandle nextHandle_ = 100;
    int copies_ = 0;
    std::map<std::string, HeadlessPlayer*> players_;
    std::string clipboard_;
    std::function<void(long)> hook_;
    bool ended_ = false;
};

std::string toString(MsgAnswer answer);
std::optional<MsgAnswer> answerFromString(const std::string& text);

}  // namespace pv::headless
