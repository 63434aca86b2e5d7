/*
 * Every port of the core is served in memory by this one object. Message boxes and pop-up menus
 * take their answers from queues the script fills, and fall back to the box's default or a
 * dismissed menu. Clipboard, shell, copy, foreground, key and sleep requests are written to the
 * event log instead of reaching a desktop. Players made through the factory are remembered by name
 * so the driver can find them later. The `Ports` bundle is built from this object and its clock;
 * `log_` and `clock_` are declared before `ports_`, so they are built first.
 */
#include "headless/headless_platform.h"

#include <algorithm>

namespace pv::headless {

namespace {

// Gives the button set's name as the "msgbox" event reports it. The trailing return covers a value
// outside the enumeration.
const char* buttonsName(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
            return "ok";
        case MsgButtons::OkCancel:
            return "okcancel";
        case MsgButtons::YesNo:
            return "yesno";
    }
    return "ok";
}

const char* iconName(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::None:
            return "none";
        case MsgIcon::Critical:
            return "critical";
        case MsgIcon::Question:
            return "question";
        case MsgIcon::Exclamation:
            return "exclamation";
        case MsgIcon::Information:
            return "information";
    }
    return "none";
}

// A `defaultButton` of 2 picks the second button and any other value picks the first. For example,
// YesNo with `defaultButton` 2 gives No, and Ok always gives Ok.
MsgAnswer defaultAnswer(const MessageBoxRequest& request) {
    const bool second = request.defaultButton == 2;
    switch (request.buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::OkCancel:
            return second ? MsgAnswer::Cancel : MsgAnswer::Ok;
        case MsgButtons::YesNo:
            return second ? MsgAnswer::No : MsgAnswer::Yes;
    }
    return MsgAnswer::Ok;
}

// Tells whether a queued answer is one of the box's own buttons, so an answer meant for a
// different kind of box is not returned.
bool offered(MsgButtons buttons, MsgAnswer answer) {
    switch (buttons) {
        case MsgButtons::Ok:
            return answer == MsgAnswer::Ok;
        case MsgButtons::OkCancel:
            return answer == MsgAnswer::Ok || answer == MsgAnswer::Cancel;
        case MsgButtons::YesNo:
            return answer == MsgAnswer::Yes || answer == MsgAnswer::No;
    }
    return false;
}

}  // namespace

std::string toString(MsgAnswer answer) {
    switch (answer) {
        case MsgAnswer::Ok:
            return "ok";
        case MsgAnswer::Cancel:
            return "cancel";
        case MsgAnswer::Yes:
            return "yes";
        case MsgAnswer::No:
            return "no";
    }
    return "ok";
}

std::optional<MsgAnswer> answerFromString(const std::string& text) {
    if (text == "ok") return MsgAnswer::Ok;
    if (text == "cancel") return MsgAnswer::Cancel;
    if (text == "yes") return MsgAnswer::Yes;
    if (text == "no") return MsgAnswer::No;
    return std::nullopt;
}

// `ports_` gets `clock_` in second place and this object for every other port.
HeadlessPlatform::HeadlessPlatform()
    : ports_{*this, clock_, *this, *this, *this, *this, *this, *this, *this, *this} {}

// Outside handles count up from 100. `topLevelWindows` numbers the program's own windows from 1,
// so the two ranges stay apart while there are fewer than 100 own titles.
void HeadlessPlatform::openOutsideWindow(const std::string& title) {
    // A new window opens in front of the others.
    outside_.insert(outside_.begin(), OutsideWindow{nextHandle_++, title});
}

// Only the front-most window with that title is removed. An unknown title does nothing.
void HeadlessPlatform::closeOutsideWindow(const std::string& title) {
    auto it = std::find_if(outside_.begin(), outside_.end(),
                           [&](const OutsideWindow& w) { return w.title == title; });
    if (it != outside_.end()) outside_.erase(it);
}

// Without a hook the message is dropped and nothing is logged.
void HeadlessPlatform::mouseMessage(long message) {
    if (hook_) hook_(message);
}

// Returns null for a name no player was created under. The map holds plain pointers, while the
// returned `unique_ptr` owns the player.
HeadlessPlayer* HeadlessPlatform::player(const std::string& name) const {
    auto it = players_.find(name);
    return it == players_.end() ? nullptr : it->second;
}

// Creating a second player under the same name replaces the map entry.
std::unique_ptr<MoviePlayer> HeadlessPlatform::createPlayer(const std::string& name, Control& panel) {
    auto player = std::make_unique<HeadlessPlayer>(name, panel.name(), log_);
    players_[name] = player.get();
    return player;
}

// Only a Window's state becoming Minimised is logged. Restoring or maximising a window logs
// nothing.
void HeadlessPlatform::controlChanged(const Control& control, ControlProperty property) {
    if (property != ControlProperty::WindowState || control.kind() != ControlKind::Window) return;
    if (static_cast<const Window&>(control).windowState() == WindowState::Minimised) {
        log_.add("minimise", {{"window", control.name()}});
    }
}

// Each box uses up one queued answer, if there is one. For example, a queued "yes" reaching an
// OkCancel box with `defaultButton` 2 is discarded, and the box answers Cancel.
MsgAnswer HeadlessPlatform::messageBox(const MessageBoxRequest& request) {
    MsgAnswer answer = defaultAnswer(request);
    if (!answers_.empty()) {
        const MsgAnswer queued = answers_.front();
        answers_.pop_front();
        // Closing a box with its close button gives Cancel where there is one, else the default.
        if (offered(request.buttons, queued)) answer = queued;
    }
    log_.add("msgbox", {{"text", request.text},
                        {"title", request.title},
                        {"buttons", buttonsName(request.buttons)},
                        {"icon", iconName(request.icon)},
                        {"default", request.defaultButton},
                        {"answer", toString(answer)}});
    return answer;
}

// An empty queue, or a queued entry that is unmatched or out of range, gives -1. For example, with
// items {"A","B"}, a queued index 5 gives -1, and a queued text "B" gives 1.
int HeadlessPlatform::popupMenu(const std::vector<std::string>& items) {
    int choice = -1;
    if (!menuChoices_.empty()) {
        const MenuChoice queued = menuChoices_.front();
        menuChoices_.pop_front();
        // An empty text marks a choice made by index.
        if (queued.text.empty()) {
            choice = queued.index;
        } else {
            // With repeated item texts, the first match wins.
            const auto it = std::find(items.begin(), items.end(), queued.text);
            if (it != items.end()) choice = static_cast<int>(it - items.begin());
        }
        if (choice < 0 || choice >= static_cast<int>(items.size())) choice = -1;
    }
    log_.add("menu", {{"items", items}, {"chosen", choice}});
    return choice;
}

// Only empties the stored text; no event is logged.
void HeadlessPlatform::clear() {
    clipboard_.clear();
}

void HeadlessPlatform::setText(const std::string& text) {
    clipboard_ = text;
    log_.add("clipboard", {{"text", text}});
}

// The answer is `shellAccepts` whatever the target or verb.
bool HeadlessPlatform::open(const std::string& target, const std::string& verb, int showMode) {
    log_.add("shell", {{"file", target}, {"verb", verb}, {"show", showMode}});
    return shellAccepts;
}

// For example, "/data/parts.pdf" becomes "/tmp/partvane-copy-1/parts.pdf". A name without '/'
// keeps its whole text, because `npos` + 1 is 0. When copies are refused the answer is empty and
// the counter does not move, though the attempt is still logged.
std::string HeadlessPlatform::freshCopy(const std::string& file) {
    const std::string copy = refuseCopies ? std::string()
                                          : "/tmp/partvane-copy-" + std::to_string(++copies_) + "/" +
                                                file.substr(file.find_last_of('/') + 1);
    log_.add("copy", {{"file", file}, {"copy", copy}});
    return copy;
}

// Outside windows come first, front to back, then the program's own titles, numbered from 1 in
// list order. `outsideWindowsVisible` is not applied here.
std::vector<OutsideWindow> HeadlessPlatform::topLevelWindows() {
    std::vector<OutsideWindow> all = outside_;
    WindowHandle own = 1;
    for (const std::string& title : ownWindowTitles) all.push_back({own++, title});
    return all;
}

// An unknown handle returns false and logs nothing. If two handles were equal, the outside window
// would be found first.
bool HeadlessPlatform::ForceForegroundWindow(WindowHandle window) {
    for (const OutsideWindow& w : topLevelWindows()) {
        if (w.handle == window) {
            log_.add("foreground", {{"title", w.title}});
            return true;
        }
    }
    return false;
}

// Every send is logged. The "help" event follows only for the exact text "{F1}".
void HeadlessPlatform::sendKeys(const std::string& keys, bool wait) {
    log_.add("sendkeys", {{"keys", keys}, {"wait", wait}});
    // F1 goes to the program's own window, whose help key opens the help file.
    if (keys == "{F1}" && !helpFile.empty()) log_.add("help", {{"file", helpFile}});
}

// A new hook replaces the old one; `hookSet` reports whether one is present.
void HeadlessPlatform::SetMouseHook(std::function<void(long)> callback) {
    hook_ = std::move(callback);
}

void HeadlessPlatform::RemoveMouseHook() {
    hook_ = nullptr;
}

// Through `block`, the clock moves on without running any tick.
void HeadlessPlatform::sleep(int milliseconds) {
    log_.add("sleep", {{"ms", milliseconds}});
    clock_.block(milliseconds);
}

// Only the first call logs "quit"; repeated calls leave the log unchanged.
void HeadlessPlatform::endProgram() {
    if (ended_) return;
    ended_ = true;
    log_.add("quit");
}

}  // namespace pv::headless
