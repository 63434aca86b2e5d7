/*
 * Keeps, for each player control, what the program told it and the calls the page has not yet run,
 * and turns them into page calls in batches. Any change on a PagePlayer calls
 * MovieLayer::scheduleSync, which asks the page for one flush. The flush runs sync, which orders
 * players by their panels' stacking, makes an element once a panel is shown, loads the current
 * generation's prepared movie, sends pending calls once that generation is loaded, and sends
 * placements that changed. Each new movie raises the player's generation, and page reports
 * carrying another generation are dropped.
 */
#include "web/movie_layer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "qt/movie/host_methods.h"
#include "swf/filled_form.h"
#include "swf/prepared_movie.h"
#include "web/page_calls.h"

namespace pv::web {

using nlohmann::json;

// One player control: what the program told it, and the calls the page has not had yet.
class PagePlayer final : public MoviePlayer {
  public:
    PagePlayer(MovieLayer& layer, std::string name, const Control& panel)
        : layer_(layer), name_(std::move(name)), panel_(panel) {}
    // Unregisters from the layer so that sync never reaches a destroyed player; its page element
    // is removed too if one was made.
    ~PagePlayer() override { layer_.forget(*this); }

    const std::string& name() const override { return name_; }
    // A new movie starts a new generation: the old movie's variables, frame and pending calls are
    // dropped, and freshMovie_ lets Play be skipped until the next sync settles the player.
    // nextSeq_ is not reset, so sequence numbers keep rising across movies.
    void setMovie(const std::string& path) override {
        movie_ = path;
        variables_.clear();
        ++generation_;
        frame_ = 0;
        calls_.clear();
        lastFrameCall_ = 0;
        freshMovie_ = true;
        layer_.scheduleSync();
    }
    std::string movie() const override { return movie_; }
    void setPlaying(bool playing) override {
        if (playing) {
            Play();
        } else {
            // StopPlay is recorded as frame-changing, so a frame report that acknowledges less
            // than its sequence number is stale.
            record(json::array({"StopPlay"}), true);
        }
    }
    void Play() override {
        // Play right after a new movie is what the player does anyway; replayed after the movie's
        // first frame it would undo that frame's own stop.
        if (freshMovie_ &&
            std::none_of(calls_.begin(), calls_.end(), [](const json& c) { return c[1] == "GotoFrame"; })) {
            // With a GotoFrame pending, the Play is kept so that it runs after the jump.
            return;
        }
        record(json::array({"Play"}), true);
    }
    void GotoFrame(long frame) override {
        // Negative frames become 0; the frame counts as current at once, before the page reports
        // it.
        frame_ = std::max(0L, frame);
        record(json::array({"GotoFrame", frame_}), true);
    }
    long CurrentFrame() const override { return frame_; }
    void SetVariable(const std::string& variable, const std::string& value) override {
        // variables_ keeps every value for printedForm, even when the call merges into a pending
        // one.
        variables_[variable] = value;
        if (replacePending("SetVariable", {variable}, value)) return;
        record(json::array({"SetVariable", variable, value}), false);
    }
    void TSetProperty(const std::string& target, int property, const std::string& value) override {
        if (replacePending("TSetProperty", {target, property}, value)) return;
        record(json::array({"TSetProperty", target, property, value}), false);
    }
    void setLeft(double twips) override { place(left_, twips); }
    void setTop(double twips) override { place(top_, twips); }
    void setWidth(double twips) override { place(width_, twips); }
    void setHeight(double twips) override { place(height_, twips); }
    double left() const override { return left_; }
    double top() const override { return top_; }
    double width() const override { return width_; }
    double height() const override { return height_; }
    void setFocus() override { layer_.focus(*this); }

    const Control& panel() const { return panel_; }
    const std::map<std::string, std::string>& variables() const { return variables_; }
    int generation() const { return generation_; }
    bool hasPendingCalls() const { return !calls_.empty(); }
    // Hands over the pending calls and leaves none, so each is sent once.
    std::vector<json> takeCalls() { return std::exchange(calls_, {}); }
    // Runs after every sync pass and ends the span in which a Play right after a new movie is
    // skipped.
    void settle() { freshMovie_ = false; }
    void frameReported(int generation, long frame, long ack) {
        // A report from an older movie, or sent before the latest frame call ran, is stale.
        if (generation != generation_ || ack < lastFrameCall_) return;
        frame_ = std::max(0L, frame);
    }
    void movieShown(int generation) {
        if (generation == generation_) shownGeneration_ = generation;
    }
    // True only once the page has reported the current generation as shown.
    bool showingMovie() const { return shownGeneration_ == generation_ && !movie_.empty(); }

  private:
    // op: the method and its arguments; the sequence number goes first.
    void record(json op, bool changesFrame) {
        // Sequence numbers start at 1, so a lastFrameCall_ of 0 means no frame call yet and any
        // report with ack 0 or more passes.
        const long seq = nextSeq_++;
        if (changesFrame) lastFrameCall_ = seq;
        // The page gets [seq, method, args...]; Play and replacePending read the method at index
        // 1.
        op.insert(op.begin(), seq);
        calls_.push_back(std::move(op));
        layer_.scheduleSync();
    }
    // A value set again before anything moved the frame needs only its last setting.
    bool replacePending(const char* method, const json& key, const std::string& value) {
        // Walks back from the newest call and stops at the first Play, StopPlay or GotoFrame. E.g.
        // pending [5,SetVariable,a,x] and [6,SetVariable,b,y], then SetVariable(a,z): entry 6 has
        // another key, entry 5 matches and its value becomes z, keeping sequence 5 and its place
        // before b.
        for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
            const std::string called = (*it)[1];
            if (called != "SetVariable" && called != "TSetProperty") return false;
            if (called != method) continue;
            bool same = true;
            // The key's items are compared with the arguments after the method: the name for
            // SetVariable, target and property for TSetProperty.
            for (std::size_t i = 0; i < key.size(); ++i) same = same && (*it)[2 + i] == key[i];
            if (same) {
                // The value is always the call's last element.
                it->back() = value;
                return true;
            }
        }
        return false;
    }
    void place(double& field, double twips) {
        field = twips;
        // A new place only schedules a sync; syncPlayer sends the placement only if its JSON
        // differs from the last one sent.
        layer_.scheduleSync();
    }

    MovieLayer& layer_;
    std::string name_;
    const Control& panel_;
    std::string movie_;
    std::map<std::string, std::string> variables_;  // what the program set in the current movie
    int generation_ = 0;
    // -1 never equals a generation, since generation_ starts at 0 and the first setMovie makes it
    // 1.
    int shownGeneration_ = -1;
    long frame_ = 0;
    double left_ = 0;
    double top_ = 0;
    double width_ = 0;
    double height_ = 0;
    std::vector<json> calls_;
    long nextSeq_ = 1;
    // Sequence number of the newest Play, StopPlay or GotoFrame; reports acknowledging less are
    // stale.
    long lastFrameCall_ = 0;
    bool freshMovie_ = false;
};

namespace {

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Overlap of two boxes; with none, the width or height is 0 rather than negative, e.g. x 0..10
    // with x 20..30 gives width 0.
    Box intersected(const Box& o) const {
        const int left = std::max(x, o.x);
        const int top = std::max(y, o.y);
        const int right = std::min(x + width, o.x + o.width);
        const int bottom = std::min(y + height, o.y + o.height);
        return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }
    bool empty() const { return width <= 0 || height <= 0; }
};

using StackKey = std::vector<std::pair<long, std::size_t>>;

// One (zOrder, index among the window's controls) pair per control, outermost container first, so
// the lexicographic comparison in sync lets containers decide before their children. A control
// missing from index counts as 0.
StackKey stackKey(const Control& panel, const std::unordered_map<const Control*, std::size_t>& index) {
    StackKey key;
    for (const Control* c = &panel; c && c->kind() != ControlKind::Window; c = c->parent()) {
        const auto it = index.find(c);
        key.emplace_back(c->zOrder(), it == index.end() ? 0 : it->second);
    }
    std::reverse(key.begin(), key.end());
    return key;
}

std::optional<swf::Bytes> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // nullopt only when the file cannot be opened; an empty file gives empty bytes.
    if (!in) return std::nullopt;
    return swf::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void MovieLayer::setScale(double pixelsPerInch, double devicePixelRatio) {
    // 1440 twips per inch, with 96 pixels per inch when none is known: 96 gives 15 twips per
    // pixel, 144 gives 10.
    twipsPerDevicePixel_ = 1440.0 / (pixelsPerInch > 0 ? pixelsPerInch : 96);
    devicePixelRatio_ = devicePixelRatio > 0 ? devicePixelRatio : 1;
    // Emptying the last placements makes the next sync resend every player's placement at the new
    // scale.
    for (auto& [player, side] : players_) side.placed.clear();
    scheduleSync();
}

int MovieLayer::toPixels(double twips) const {
    // Rounds to the nearest pixel: 1500 twips at 15 per pixel gives 100.
    return static_cast<int>(std::lround(twips / twipsPerDevicePixel_));
}

std::unique_ptr<MoviePlayer> MovieLayer::createPlayer(const std::string& name, Control& panel) {
    auto player = std::make_unique<PagePlayer>(*this, name, panel);
    // No page element yet: syncPlayer makes it when the panel is first shown.
    players_[player.get()] = PageSide{};
    // order_ keeps creation order, the tie-break among equal stack keys and the order find
    // searches.
    order_.push_back(player.get());
    if (onPanel) onPanel(panel);
    scheduleSync();
    return player;
}

void MovieLayer::scheduleSync() {
    // One flush request per pass: sync clears the flag, so later changes before it runs need no
    // further request.
    if (syncDue_) return;
    syncDue_ = true;
    page::scheduleFlush();
}

void MovieLayer::forget(PagePlayer& player) {
    const auto it = players_.find(&player);
    if (it == players_.end()) return;
    // Only an element the page was told to create is removed.
    if (it->second.created) page::removePlayer(player.name());
    players_.erase(it);
    order_.erase(std::remove(order_.begin(), order_.end(), &player), order_.end());
}

void MovieLayer::focus(PagePlayer& player) {
    const auto it = players_.find(&player);
    // Before the element exists, the focus request is dropped.
    if (it != players_.end() && it->second.created) page::focusPlayer(player.name());
}

PagePlayer* MovieLayer::find(const std::string& name) const {
    // Returns the first player of that name in creation order.
    for (PagePlayer* player : order_) {
        if (player->name() == name) return player;
    }
    return nullptr;
}

bool MovieLayer::showingMovie(const std::string& name) const {
    const PagePlayer* player = find(name);
    return player && player->showingMovie();
}

void MovieLayer::frameReported(const std::string& name, int generation, long frame, long ack) {
    if (PagePlayer* player = find(name)) player->frameReported(generation, frame, ack);
}

void MovieLayer::fsCommand(const std::string& name, int generation, const std::string& command,
                           const std::string& args, long frame, long ack) {
    PagePlayer* player = find(name);
    if (!player || generation != player->generation()) return;  // from a movie no longer shown
    // The frame is updated first, under the same stale-ack rule, and only then does the handler
    // run.
    player->frameReported(generation, frame, ack);
    if (player->onFSCommand) player->onFSCommand(command, args);
}

void MovieLayer::playerFocus(const std::string& name, bool focused) {
    PagePlayer* player = find(name);
    if (!player) return;
    // No generation check here: the report applies to whatever movie the player holds.
    const auto& handler = focused ? player->onGotFocus : player->onLostFocus;
    if (handler) handler();
}

void MovieLayer::movieShown(const std::string& name, int generation) {
    if (PagePlayer* player = find(name)) player->movieShown(generation);
}

void MovieLayer::sync() {
    // Cleared first, so a sync asked for while this pass runs requests another flush.
    syncDue_ = false;
    std::unordered_map<const Control*, std::size_t> index;
    std::vector<std::pair<StackKey, PagePlayer*>> stack;
    for (PagePlayer* player : order_) {
        // index is filled once, from the window of the first player whose panel has one.
        if (const Window* window = player->panel().window(); window && index.empty()) {
            for (std::size_t i = 0; i < window->controls().size(); ++i) index[window->controls()[i]] = i;
        }
        stack.emplace_back(stackKey(player->panel(), index), player);
    }
    // The stable sort keeps creation order among equal keys; z counts from 1, so a later key gets
    // a higher z.
    std::stable_sort(stack.begin(), stack.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    int z = 1;
    for (auto& [key, player] : stack) syncPlayer(*player, players_[player], z++);
    // Every player settles after the pass, including ones whose element was not made or loaded.
    for (PagePlayer* player : order_) player->settle();
    page::passDone();
}

void MovieLayer::syncPlayer(PagePlayer& player, PageSide& side, int z) {
    const std::string& name = player.name();
    const bool shown = player.panel().shownOnScreen();
    std::error_code error;
    const bool isFolder = std::filesystem::is_directory(player.movie(), error);
    // A movie counts only when the path is not empty, is not a folder, and this generation's file
    // was not already found unreadable; the error code keeps is_directory from throwing.
    const bool hasMovie = !player.movie().empty() && !isFolder && side.unreadable != player.generation();
    if (!hasMovie) {
        // An empty path or a folder shows nothing: the element goes, a new movie makes a new one.
        if (side.created) page::removePlayer(name);
        // unreadable survives the reset so the failed generation is not read again on each pass;
        // setMovie's new generation tries again.
        const int unreadable = side.unreadable;
        side = PageSide{};
        side.unreadable = unreadable;
        // Calls for a player that shows nothing are dropped.
        player.takeCalls();
        return;
    }
    // Until the panel is shown, calls stay pending and nothing is sent.
    if (!side.created && !shown) return;  // made when first shown
    if (!side.created) {
        page::createPlayer(name);
        side.created = true;
    }
    // A hidden panel's new movie waits until shown; load returns false while the file is still
    // being fetched or when it could not be read.
    if (side.loadedGeneration != player.generation() && shown && !load(player, side)) return;

    // Calls go only to the generation the page has loaded; otherwise they wait.
    if (side.loadedGeneration == player.generation() && player.hasPendingCalls()) {
        std::vector<json> calls = player.takeCalls();
        // Without host methods the movie cannot take calls, so they are dropped with a warning.
        if (!side.scripted) {
            page::warn(name + ": " + std::to_string(calls.size()) +
                       " call(s) ignored: the movie has no host methods");
        } else {
            // Invalid UTF-8 in a call's strings is replaced instead of making dump throw.
            for (const json& call : calls)
                page::callPlayer(name, player.generation(),
                                 call.dump(-1, ' ', false, json::error_handler_t::replace));
        }
    }

    // The panel's offset in the window, and its box cut by every container's.
    std::vector<const Control*> chain;
    // The chain of containers from the window's top-level control down to the panel.
    for (const Control* c = &player.panel(); c && c->kind() != ControlKind::Window; c = c->parent())
        chain.push_back(c);
    std::reverse(chain.begin(), chain.end());
    double left = 0;
    double top = 0;
    std::optional<Box> clip;
    const auto toBox = [this](double l, double t, double w, double h) {
        const int x = toPixels(l);
        const int y = toPixels(t);
        // A width is the rounded right edge minus the rounded left, so touching boxes share an
        // edge: at 15 twips per pixel, l 7 and w 7 give x 0 and width 1, where rounding 7 alone
        // gives 0.
        return Box{x, y, std::max(0, toPixels(l + w) - x), std::max(0, toPixels(t + h) - y)};
    };
    for (const Control* c : chain) {
        left += c->left();
        top += c->top();
        // Each control's box is taken at its offset accumulated from the window.
        const Box box = toBox(left, top, c->width(), c->height());
        clip = clip ? clip->intersected(box) : box;
        // An empty clip stays empty at that box's corner, since any later overlap with a zero-size
        // box has zero size.
        if (clip->empty()) clip = Box{box.x, box.y, 0, 0};
    }
    // The player's own left and top count from the panel.
    const Box r = toBox(left + player.left(), top + player.top(), player.width(), player.height());
    // A panel that is itself a window leaves the chain empty, and the player's box is its own
    // clip.
    const Box c = clip.value_or(r);
    const double d = devicePixelRatio_;
    // Device pixels are divided by the ratio for the page: at ratio 2 a clip at 200 device pixels
    // is sent as 100. The box is relative to the clip's corner.
    const json placed = {{"clip", {c.x / d, c.y / d, c.width / d, c.height / d}},
                         {"box", {(r.x - c.x) / d, (r.y - c.y) / d, r.width / d, r.height / d}},
                         {"z", z},
                         {"shown", shown}};
    std::string text = placed.dump();
    // Sent only on change; setScale empties placed to force a resend.
    if (text != side.placed) {
        side.placed = text;
        page::placePlayer(name, text);
    }
}

std::string MovieLayer::printedForm(const std::string& name, int generation) const {
    PagePlayer* player = find(name);
    // A request for another generation gets nothing.
    if (!player || player->generation() != generation) return {};
    // The file is read again here rather than kept from load.
    const std::optional<swf::Bytes> file = readFile(player->movie());
    if (!file) return {};
    // plainForm gives the uncompressed movie; the form is taken at the frame the program holds as
    // current.
    swf::MovieForm form = swf::readMovieForm(swf::plainForm(*file), player->CurrentFrame());
    swf::fillForm(form, player->variables());
    const auto rect = [](const swf::TwipsRect& r) { return json::array({r.left, r.top, r.right, r.bottom}); };
    json fields = json::array();
    for (const swf::FormField& field : form.fields) {
        // Only layout and text go to the page; the variable name and the password and HTML flags
        // are not sent.
        fields.push_back({{"box", rect(field.box)},
                          {"text", field.text},
                          {"fontHeight", field.fontHeight},
                          {"align", field.align},
                          {"multiline", field.multiline},
                          {"wordWrap", field.wordWrap}});
    }
    return json{{"stage", rect(form.stage)}, {"fields", fields}}.dump(-1, ' ', false,
                                                                      json::error_handler_t::replace);
}

bool MovieLayer::load(PagePlayer& player, PageSide& side) {
    const std::string& name = player.name();
    const std::string& path = player.movie();
    const std::optional<swf::Bytes> file = readFile(path);
    // A product sheet is fetched when first shown; the load comes back once it is here.
    if (!file && page::fetchLater(path)) return false;
    // Set only once the file is here or known missing, so while a fetch is pending the next sync
    // tries again.
    side.loadedGeneration = player.generation();
    if (!file) {
        page::warn(name + ": " + path + ": cannot read the movie file, the player shows nothing");
        page::removePlayer(name);
        side = PageSide{};
        // Marks this generation unreadable so syncPlayer treats it as having no movie until
        // setMovie starts another.
        side.unreadable = player.generation();
        player.takeCalls();
        return false;
    }
    // The host-methods key joins generation and name: generation 3 of a player named P gives
    // "3:P".
    const std::string key = std::to_string(player.generation()) + ":" + name;
    const swf::PreparedMovie prepared =
        swf::prepareMovie(*file, movie::hostMethodsActions(key, swf::swfVersion(*file)));
    if (!prepared.warning.empty()) page::warn(name + ": " + path + ": " + prepared.warning);
    side.scripted = prepared.scripted;
    // The page gets the prepared bytes, not the file as read; pending calls follow in this same
    // pass, since loadedGeneration now matches.
    page::loadMovie(name, player.generation(), prepared.bytes.data(), prepared.bytes.size(), path,
                    prepared.scripted);
    return true;
}

}  // namespace pv::web
