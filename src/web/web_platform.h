#pragma once

// Every port of the core in the browser, except the movie players (movie_layer.h): controls are
// HTML elements the page keeps after the model, message boxes and the pop-up menu are modal HTML
// dialogs, timers run on the browser's clock, and the shell opens new tabs.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ports.h"

namespace pv::web {

class WebTimer;

class WebPlatform final : public TimerFactory,
                          public ControlObserver,
                          public Dialogs,
                          public Clipboard,
                          public Shell,
                          public OtherWindows,
                          public MouseHook,
                          public Environment,
                          public EventLoop {
  public:
    // What the program holds for each control of the windows, fresh from the controls themselves
    // (JSON: key, kind, shown on screen, place in twips, caption, text, items, selection), for the
    // page's audit of what it shows.
    static std::string heldControls(const std::vector<const Window*>& windows);

    explicit WebPlatform(PlayerFactory& players);

    Ports& ports() { return ports_; }

    // Where the installation is in the module's file system: files beneath it are the page's
    // to show at their web address.
    void setInstallRoot(const std::string& root) { installRoot_ = root; }

    // -- from the page
    void timerTick(int id);
    void mouseMessage(long message);
    // The controls changed since the last flush, as the page wants them.
    std::string takeChanges();
    bool ended() const { return ended_; }
    // Where the program keeps its focus: the page is told the focused control by its key.
    void setFocusScope(const FocusScope* scope) { focusScope_ = scope; }
    // Told when controls changed: their players may have moved with them.
    std::function<void()> onControlsChanged;
    // A panel a player draws in: the page leaves it clear.
    void markMoviePanel(const Control& panel) { moviePanels_.insert(&panel); }

    // -- TimerFactory
    std::unique_ptr<Timer> createTimer(const std::string& name, int intervalMs,
                                       std::function<void()> onTick) override;
    void forgetTimer(int id) { timers_.erase(id); }
    // -- ControlObserver
    void controlChanged(const Control& control, ControlProperty property) override;
    void focusChanged(const std::string& focusedName) override;
    // -- Dialogs
    MsgAnswer messageBox(const MessageBoxRequest& request) override;
    int popupMenu(const std::vector<std::string>& items) override;
    // -- Clipboard
    void clear() override {}
    void setText(const std::string& text) override;
    void setTextAndTable(const std::string& text,
                         const std::vector<std::vector<std::string>>& cells) override;
    // -- Shell
    bool open(const std::string& target, const std::string& verb, int showMode) override;

  private:
    void reorderTabs();
    bool openTarget(const std::string& target, const std::string& verb);
    bool openInBrowser(const std::string& target, const std::string& verb);

  public:
    std::string freshCopy(const std::string& file) override;
    // -- OtherWindows: a page sees no other program's windows. What the browser took on last (a
    // mail address, a download) stands for the window it went to, titled as that window would
    // be; it is served already, so keys for it have nothing left to do.
    std::vector<OutsideWindow> topLevelWindows() override { return handedOver_; }
    bool ForceForegroundWindow(WindowHandle window) override;
    void sendKeys(const std::string&, bool) override {}
    // -- MouseHook
    void SetMouseHook(std::function<void(long)> callback) override;
    void RemoveMouseHook() override;
    // -- Environment
    ScreenMetrics screen() override;
    bool anotherInstanceRunning() override { return false; }
    CalendarDate today() override;
    const UserSettings& userSettings() override { return settings_; }
    // -- EventLoop
    void doEvents() override {}
    void sleep(int milliseconds) override;
    void endProgram() override;

  private:
    Ports ports_;
    std::string installRoot_;
    std::map<int, WebTimer*> timers_;
    int nextTimer_ = 1;
    std::vector<const Control*> changed_;
    std::set<const Control*> changedSet_;
    std::set<const Control*> moviePanels_;
    std::function<void(long)> hook_;
    UserSettings settings_;
    // The last table put on the clipboard: the spreadsheet's rows, for its download.
    std::vector<std::vector<std::string>> table_;
    std::map<std::string, std::string> copies_;  // copy -> the original it was made from
    std::vector<OutsideWindow> handedOver_;
    WindowHandle nextHandle_ = 100;
    const FocusScope* focusScope_ = nullptr;
    bool ended_ = false;
    // Each input's place in its window's tab order as the page last had it, by key.
    std::map<std::string, std::size_t> tabPlaces_;
    double twipsPerPixel_ = 15;  // as the page last reported its screen
};

}  // namespace pv::web
