/*
 * Serves as the browser's implementation of the core's platform ports, turning each port call into
 * a call on the page and taking the page's answers back. Control changes are gathered in arrival
 * order, duplicates dropped, until the page asks for them. takeChanges then adds the inputs whose
 * tab place moved and sends every gathered control as one JSON array. Timers are kept by id so the
 * page's ticks can find them. Clipboard tables and registered file copies meet in openInBrowser,
 * where opening a copy becomes a download filled with the last table. Each hand-over the browser
 * takes on stands in as an outside window.
 */
#include "web/web_platform.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/tab_order.h"
#include "web/page_calls.h"

namespace pv::web {

using nlohmann::json;

// A timer whose clock runs in the page: enabling and disabling start and stop the page's timer
// under the same id, and timerTick reaches it through the platform's map.
class WebTimer final : public Timer {
  public:
    WebTimer(WebPlatform& platform, int id, std::string name, int intervalMs, std::function<void()> onTick)
        : platform_(platform),
          id_(id),
          name_(std::move(name)),
          interval_(intervalMs),
          onTick_(std::move(onTick)) {}
    // Leaving the map too means a tick the page sends after destruction finds no timer and is
    // dropped.
    ~WebTimer() override {
        if (enabled_) page::stopTimer(id_);
        platform_.forgetTimer(id_);
    }

    const std::string& name() const override { return name_; }
    void setEnabled(bool enabled) override {
        if (enabled == enabled_) return;
        enabled_ = enabled;
        if (enabled) {
            page::startTimer(id_, interval_);
        } else {
            page::stopTimer(id_);
        }
    }
    bool enabled() const override { return enabled_; }
    int interval() const override { return interval_; }

    // A tick that waits on a message box must not be entered again by the next one.
    void tick() {
        // The guard holds for one timer only; a disabled timer also ignores a tick already on its
        // way from the page.
        if (ticking_ || !enabled_) return;
        ticking_ = true;
        if (onTick_) onTick_();
        ticking_ = false;
    }

  private:
    WebPlatform& platform_;
    int id_;
    std::string name_;
    int interval_;
    std::function<void()> onTick_;
    bool enabled_ = false;
    bool ticking_ = false;
};

namespace {

// The page's key for a control: a window, or a control with no window, is known by its own name;
// any other is prefixed with its window's, as "Form1/Text2".
std::string keyOf(const Control& control) {
    const Window* window = control.window();
    if (!window || window == &control) return control.name();
    return window->name() + "/" + control.name();
}

// Texts go to the page as they are; a byte that is not UTF-8 shows as a replacement character.
std::string dump(const json& value) {
    // The -1 indent writes the whole value on one line.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The control's index among its window's controls; with no window, or when it is not found, 0, the
// same as the first.
std::size_t orderIn(const Control& control) {
    const Window* window = control.window();
    if (!window) return 0;
    const auto& all = window->controls();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == &control) return i;
    }
    return 0;
}

}  // namespace

// The one platform object fills every port slot except the players, which come from the factory
// passed in.
WebPlatform::WebPlatform(PlayerFactory& players)
    : ports_{players, *this, *this, *this, *this, *this, *this, *this, *this, *this} {}

std::unique_ptr<Timer> WebPlatform::createTimer(const std::string& name, int intervalMs,
                                                std::function<void()> onTick) {
    // Ids start at 1 and are never reused within one platform, so a stale id from the page cannot
    // reach a newer timer.
    const int id = nextTimer_++;
    auto timer = std::make_unique<WebTimer>(*this, id, name, intervalMs, std::move(onTick));
    timers_[id] = timer.get();
    return timer;
}

void WebPlatform::timerTick(int id) {
    const auto it = timers_.find(id);
    if (it != timers_.end()) it->second->tick();
}

void WebPlatform::controlChanged(const Control& control, ControlProperty) {
    // The set drops a control already waiting; the vector keeps the order of first changes. Which
    // property changed is not passed on: the whole control is sent again.
    if (changedSet_.insert(&control).second) {
        changed_.push_back(&control);
        // Only the change that makes the list non-empty asks the page for a flush, so one flush
        // covers a whole burst of changes.
        if (changed_.size() == 1) page::scheduleFlush();
    }
}

// A control that moves, comes or goes can move the other inputs of its window in the tab order:
// those whose place changed go to the page again.
void WebPlatform::reorderTabs() {
    std::set<const Window*> windows;
    for (const Control* c : changed_) {
        if (c->window()) windows.insert(c->window());
    }
    for (const Window* window : windows) {
        // The order is computed with the screen's last known twips per pixel.
        const std::vector<Control*> order = tabOrder(*window, twipsPerPixel_);
        for (std::size_t place = 0; place < order.size(); ++place) {
            // A key not seen before is recorded with its place and sent. A known key is sent only
            // when its place differs. An input that keeps its place costs nothing.
            const auto [it, added] = tabPlaces_.try_emplace(keyOf(*order[place]), place);
            if (!added && it->second == place) continue;
            it->second = place;
            // Windows were gathered before this loop, so the inputs queued here add no windows to
            // go over.
            if (changedSet_.insert(order[place]).second) changed_.push_back(order[place]);
        }
    }
}

std::string WebPlatform::takeChanges() {
    reorderTabs();
    json all = json::array();
    for (const Control* c : changed_) {
        // Only inputs look up a tab place; any other kind is sent with -1.
        const auto tabPlace = isInput(c->kind()) ? tabPlaces_.find(keyOf(*c)) : tabPlaces_.end();
        json value = {{"key", keyOf(*c)},
                      {"name", c->name()},
                      {"kind", controlKindName(c->kind())},
                      {"window", c->window() ? c->window()->name() : c->name()},
                      {"parent", c->parent() ? keyOf(*c->parent()) : std::string()},
                      {"order", orderIn(*c)},
                      {"visible", c->visible()},
                      {"enabled", c->enabled()},
                      {"tabStop", c->tabStop()},
                      // -1: no input, Tab passes it by
                      {"tabOrder", tabPlace == tabPlaces_.end() ? -1 : static_cast<long>(tabPlace->second)},
                      {"left", c->left()},
                      {"top", c->top()},
                      {"width", c->width()},
                      {"height", c->height()},
                      {"z", c->zOrder()},
                      {"fontSize", c->fontSize()},
                      {"backColor", {c->backColor().r, c->backColor().g, c->backColor().b}},
                      {"caption", c->caption()},
                      {"text", c->text()},
                      {"multiLine", c->multiLine()},
                      {"selStart", c->selStart()},
                      {"selLength", c->selLength()},
                      {"items", c->items()},
                      {"listIndex", c->listIndex()},
                      {"value", c->value()},
                      {"max", c->max()},
                      {"moviePanel", moviePanels_.count(c) > 0}};
        // What the window's design fixes once: border, alignment, painted background, text.
        const Looks& looks = c->looks();
        // The looks are sent with every change, so the page can build an element it has never seen
        // from any single entry.
        value["framed"] = looks.border == Border::Single;
        value["align"] = looks.alignment == TextAlignment::Right    ? "right"
                         : looks.alignment == TextAlignment::Centre ? "center"
                                                                    : "";
        value["opaque"] = looks.opaque;
        if (looks.foreColor)
            value["foreColor"] = {looks.foreColor->r, looks.foreColor->g, looks.foreColor->b};
        value["bold"] = looks.bold;
        // Only a window carries its window state, as the enum's integer.
        if (c->kind() == ControlKind::Window) {
            value["windowState"] = static_cast<int>(static_cast<const Window*>(c)->windowState());
        }
        all.push_back(std::move(value));
    }
    // With nothing gathered, the page gets "[]" and onControlsChanged is not called.
    const bool any = !changed_.empty();
    // Both containers are emptied together, so the next change sets off a fresh flush.
    changed_.clear();
    changedSet_.clear();
    if (any && onControlsChanged) onControlsChanged();
    return dump(all);
}

// Static: it reads the controls themselves and nothing the platform has queued or recorded.
std::string WebPlatform::heldControls(const std::vector<const Window*>& windows) {
    json all = json::array();
    for (const Window* window : windows) {
        // The window comes first, then its controls in the window's own order.
        std::vector<const Control*> controls{window};
        controls.insert(controls.end(), window->controls().begin(), window->controls().end());
        for (const Control* c : controls) {
            all.push_back({{"key", keyOf(*c)},
                           {"kind", controlKindName(c->kind())},
                           {"shown", c->shownOnScreen()},
                           {"left", c->left()},
                           {"top", c->top()},
                           {"width", c->width()},
                           {"height", c->height()},
                           {"caption", c->caption()},
                           {"text", c->text()},
                           {"items", c->items()},
                           {"listIndex", c->listIndex()}});
        }
    }
    return dump(all);
}

void WebPlatform::focusChanged(const std::string& focusedName) {
    // The page must have the control on show before it can give it the focus.
    if (!changed_.empty()) page::controlsChanged(takeChanges());
    // The focus scope's control is named by its key; the name passed in is used only when there is
    // no scope or nothing is focused.
    const Control* focused = focusScope_ ? focusScope_->focusedControl() : nullptr;
    page::focusChanged(focused ? keyOf(*focused) : focusedName);
}

MsgAnswer WebPlatform::messageBox(const MessageBoxRequest& request) {
    static constexpr const char* kIcons[] = {"none", "critical", "question", "exclamation", "information"};
    std::vector<std::string> buttons;
    std::vector<MsgAnswer> answers;
    switch (request.buttons) {
        case MsgButtons::Ok:
            buttons = {"OK"};
            answers = {MsgAnswer::Ok};
            break;
        case MsgButtons::OkCancel:
            buttons = {"OK", "Cancel"};
            answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
            break;
        case MsgButtons::YesNo:
            buttons = {"Yes", "No"};
            answers = {MsgAnswer::Yes, MsgAnswer::No};
            break;
    }
    // Only a defaultButton of 2 with two buttons picks the second: YesNo with 2 gives index 1
    // (No), and Ok with 2 stays at 0.
    const int defaultIndex = request.defaultButton == 2 && buttons.size() > 1 ? 1 : 0;
    // Closed without a button: Cancel where there is one, else the default.
    const int closeIndex = request.buttons == MsgButtons::OkCancel ? 1 : defaultIndex;
    const json box = {
        {"text", request.text}, {"title", request.title},  {"icon", kIcons[static_cast<int>(request.icon)]},
        {"buttons", buttons},   {"default", defaultIndex}, {"close", closeIndex}};
    const int chosen = page::messageBox(dump(box));
    // An answer outside the buttons, such as -1 for a dismissed box, counts as closing the box.
    if (chosen < 0 || chosen >= static_cast<int>(answers.size()))
        return answers[static_cast<std::size_t>(closeIndex)];
    return answers[static_cast<std::size_t>(chosen)];
}

int WebPlatform::popupMenu(const std::vector<std::string>& items) {
    const int chosen = page::popupMenu(dump(json(items)));
    // Any index outside the items, including the page's own -1, comes back as -1.
    return chosen >= 0 && chosen < static_cast<int>(items.size()) ? chosen : -1;
}

void WebPlatform::setText(const std::string& text) {
    // Plain text empties the table, so a later download of a copy carries no rows left from an
    // earlier copy.
    table_.clear();
    page::setClipboard(text);
}

void WebPlatform::setTextAndTable(const std::string& text,
                                  const std::vector<std::vector<std::string>>& cells) {
    page::setClipboard(text);
    table_ = cells;
}

namespace {

// The title of the window a hand-over would open: a mail's subject, a file's name.
std::string handedOverTitle(const std::string& target) {
    // For a mail, the title is the text after "subject=" (8 characters) up to the next "&":
    // "mailto:x?subject=Quote&body=y" gives "Quote". With no subject the title is empty and
    // nothing is recorded.
    if (target.rfind("mailto:", 0) == 0) {
        const std::size_t subject = target.find("subject=");
        if (subject == std::string::npos) return {};
        const std::size_t end = target.find('&', subject);
        return target.substr(subject + 8, end == std::string::npos ? std::string::npos : end - subject - 8);
    }
    // Anything else is titled by its last path part: "/copies/1/sheet.xls" gives "sheet.xls".
    return std::filesystem::path(target).filename().string();
}

}  // namespace

bool WebPlatform::ForceForegroundWindow(WindowHandle window) {
    // True only for a handle the latest hand-over recorded; the page is asked to do nothing.
    return std::any_of(handedOver_.begin(), handedOver_.end(),
                       [window](const OutsideWindow& w) { return w.handle == window; });
}

bool WebPlatform::openTarget(const std::string& target, const std::string& verb) {
    // Only the latest hand-over counts: an earlier one must not answer for one that failed.
    handedOver_.clear();
    const bool taken = openInBrowser(target, verb);
    const std::string title = handedOverTitle(target);
    // Handles start at 100 and grow by one with each recorded hand-over, so a handle seen earlier
    // is never matched again.
    if (taken && !title.empty()) handedOver_.push_back({nextHandle_++, title});
    return taken;
}

bool WebPlatform::openInBrowser(const std::string& target, const std::string& verb) {
    // A copy of the spreadsheet template: the browser's way to hand it over is a download, filled
    // with the rows the desktop would paste.
    if (const auto copy = copies_.find(target); copy != copies_.end()) {
        // The download is named after the copy's last path part. It carries the last clipboard
        // table and the path of the original the copy was made from.
        page::download(std::filesystem::path(target).filename().string(), dump(json(table_)), copy->second);
        return true;
    }
    return page::open(target, verb);
}

// The show mode has no meaning in a browser and is dropped.
bool WebPlatform::open(const std::string& target, const std::string& verb, int) {
    return openTarget(target, verb);
}

std::string WebPlatform::freshCopy(const std::string& file) {
    std::error_code error;
    // A path that is not a regular file, or cannot be checked, gives an empty string and registers
    // nothing.
    if (!std::filesystem::is_regular_file(file, error)) return {};
    // The number is one more than the copies so far, and copies_ only grows, so each call gets a
    // new path: a first copy of "/inst/t.xls" is "/copies/1/t.xls", and a second copy of the same
    // file is "/copies/2/t.xls".
    const std::string copy = "/copies/" + std::to_string(copies_.size() + 1) + "/" +
                             std::filesystem::path(file).filename().string();
    copies_[copy] = file;
    return copy;
}

void WebPlatform::SetMouseHook(std::function<void(long)> callback) {
    hook_ = std::move(callback);
    // An empty callback turns the page's hook off, as RemoveMouseHook does.
    page::setMouseHook(static_cast<bool>(hook_));
}

void WebPlatform::RemoveMouseHook() {
    hook_ = nullptr;
    page::setMouseHook(false);
}

void WebPlatform::mouseMessage(long message) {
    if (hook_) hook_(message);
}

ScreenMetrics WebPlatform::screen() {
    std::istringstream in(page::screen());
    ScreenMetrics metrics;
    in >> metrics.widthPixels >> metrics.heightPixels >> metrics.pixelsPerInch;
    // A reply with any value not above zero gives default metrics and leaves the twips per pixel
    // used by tab ordering as they were.
    if (metrics.widthPixels <= 0 || metrics.heightPixels <= 0 || metrics.pixelsPerInch <= 0)
        return ScreenMetrics{};
    twipsPerPixel_ = metrics.twipsPerPixel();
    return metrics;
}

CalendarDate WebPlatform::today() {
    const int date = page::today();
    // The yyyymmdd number is split by integer division into year, month and day.
    return {date / 10000, date / 100 % 100, date % 100};
}

void WebPlatform::sleep(int milliseconds) {
    // Suspends the module until the page has let the time pass.
    page::sleep(milliseconds);
}

void WebPlatform::endProgram() {
    // Only the first call reaches the page; later ones do nothing.
    if (ended_) return;
    ended_ = true;
    page::endProgram();
}

}  // namespace pv::web
