/*
 * Shows a window's movie players inside one web page in a QWebEngineView over the window, talking
 * to it through a PageBridge published on a web channel. Changes coalesce into a sync pass, which
 * runs only once the page says it is ready. The pass sends each player's create, load, queued
 * calls and placement in panel stacking order, then ends with passDone. Reports from the page come
 * back through the bridge's callbacks, matched to players by name and dropped when their
 * generation is not the player's current one. PageSide holds per player what the page has: whether
 * the instance exists, the loaded generation, the placement last sent and the variables set.
 */
#include "qt/movie/movie_layer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtGlobal>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/stacking.h"
#include "qt/movie/form_printer.h"
#include "qt/movie/host_methods.h"
#include "qt/movie/page_address.h"
#include "qt/movie/page_bridge.h"
#include "qt/movie/web_player.h"
#include "swf/prepared_movie.h"

namespace pv::movie {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The layer's source folder: a program run from its build tree finds the page there. Named by the
// build, not by __FILE__, which compiler caches and distributions' prefix maps make relative.
QString sourceDir() {
    return QString::fromUtf8(PV_MOVIE_SOURCE_DIR);
}

const QString kRuffleScript = QStringLiteral("ruffle.js");

// Where a panel's players go in the window: the panel's offset in twips (its own place plus that
// of every container up to the window, whose own place is on the screen), and the pixels they
// may draw on, the panel's box cut by the box of every container around it.
struct PanelArea {
    double left = 0;
    double top = 0;
    std::optional<QRect> clip;  // none for the window itself, cut by the page's edge alone
};

// Collects the panel and its containers up to, but not including, the window, then adds their
// offsets from the outermost inward. Example: a frame at (100,200) holding the panel at (30,40)
// gives offset (130,240) twips, and the clip is the frame's pixel box cut by the panel's. For the
// window itself the chain is empty and the clip stays unset.
PanelArea panelArea(const Control& panel, const qt::TwipScale& scale) {
    std::vector<const Control*> chain;  // the outermost container first
    for (const Control* c = &panel; c && c->kind() != ControlKind::Window; c = c->parent())
        chain.push_back(c);
    std::reverse(chain.begin(), chain.end());
    PanelArea area;
    for (const Control* c : chain) {
        area.left += c->left();
        area.top += c->top();
        const QRect box = scale.toPixels(area.left, area.top, c->width(), c->height());
        // Boxes that do not meet leave nothing, placed where the panel is.
        area.clip = area.clip ? area.clip->intersected(box) : box;
        if (area.clip->isEmpty()) area.clip = QRect(box.topLeft(), QSize(0, 0));
    }
    return area;
}

QVariantList boxList(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// nullopt only when the file cannot be opened.
std::optional<swf::Bytes> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray data = file.readAll();
    return swf::Bytes(data.begin(), data.end());
}

}  // namespace

// Order: the folder given, then movie-page beside the program when it holds index.html, then the
// page folder in the source tree.
QString MovieLayer::defaultPageDir(const QString& given) {
    if (!given.isEmpty()) return given;
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/movie-page");
    if (QFileInfo::exists(besideProgram + QStringLiteral("/index.html"))) return besideProgram;
    return sourceDir() + QStringLiteral("/page");
}

// Tries the page's ruffle folder, then the player folder, then the package in node_modules three
// levels above the source folder; the first regular file wins, as an absolute path, and none gives
// an empty string.
QString MovieLayer::ruffleScript(const QString& pageDir, const QString& playerDir) {
    QStringList candidates{QDir(pageDir).filePath(QStringLiteral("ruffle/") + kRuffleScript)};
    // Only a folder actually given: an empty one would be the current folder.
    if (!playerDir.isEmpty()) candidates.append(QDir(playerDir).filePath(kRuffleScript));
    candidates.append(QDir(sourceDir() + QStringLiteral("/../../../node_modules/@ruffle-rs/ruffle"))
                          .filePath(kRuffleScript));
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) return QFileInfo(candidate).absoluteFilePath();
    }
    return {};
}

// The bridge is registered as host on the channel before the page loads, so the page can reach it
// from the start. On an address error no page is loaded and pageReady_ is never set, so sync does
// nothing. pageLoaded is emitted for a failed load as well.
MovieLayer::MovieLayer(QWidget* window, qt::TwipScale scale, Settings settings)
    : scale_(scale), printPdf_(std::move(settings.printPdf)), view_(new QWebEngineView(window)) {
    view_->setObjectName(QStringLiteral("movieLayer"));
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    QWebEnginePage* page = view_->page();
    configureMoviePage(*page);

    bridge_ = new PageBridge(this);
    channel_ = new QWebChannel(this);
    channel_->registerObject(QStringLiteral("host"), bridge_);
    page->setWebChannel(channel_);
    wireBridge();

    const PageAddress address = moviePageAddress(defaultPageDir(settings.pageDir), settings.playerDir);
    if (!address.error.isEmpty()) {
        pageError_ = address.error;
        warn(QString(), pageError_);
        return;
    }
    const QString index = address.url.toLocalFile();
    connect(view_, &QWebEngineView::loadFinished, this, [this, index](bool ok) {
        if (!ok) {
            pageError_ = index + QStringLiteral(": the movie page failed to load");
            warn(QString(), pageError_);
        }
        emit pageLoaded(ok);
    });
    view_->load(address.url);
}

MovieLayer::~MovieLayer() {
    // The view goes with the layer: its page talks to objects of the layer.
    delete view_.data();
}

QWebEngineView* MovieLayer::view() const {
    return view_.data();
}

// onPageReady resets every player's page-side record to its defaults and tells the player, so the
// next pass creates, loads and places each one afresh; it syncs at once rather than scheduling.
void MovieLayer::wireBridge() {
    bridge_->onPageReady = [this] {
        // A new page (the first, or one that reloaded) has no players yet.
        pageReady_ = true;
        for (auto& [player, side] : players_) {
            side = PageSide{};
            player->pageCleared();
        }
        sync();
    };
    bridge_->onFrameReport = [this](const QString& name, int generation, int frame, int ack, int frames) {
        if (WebPlayer* player = find(name)) player->frameReported(generation, frame, ack, frames);
    };
    bridge_->onMovieShown = [this](const QString& name, int generation) {
        WebPlayer* player = find(name);
        if (player && player->movieShownReported(generation)) emit movieShown(name);
    };
    // An fscommand also carries the frame shown, passed on as a frame report with a frame count of
    // 0.
    bridge_->onFsCommand = [this](const QString& name, int generation, const QString& command,
                                  const QString& args, int frame, int ack) {
        WebPlayer* player = find(name);
        if (!player || generation != player->generation()) return;  // from a movie no longer shown
        player->frameReported(generation, frame, ack, 0);
        if (player->onFSCommand) player->onFSCommand(command.toStdString(), args.toStdString());
    };
    bridge_->onFocus = [this](const QString& name, bool focused) {
        WebPlayer* player = find(name);
        if (!player) return;
        const auto& handler = focused ? player->onGotFocus : player->onLostFocus;
        if (handler) handler();
    };
    bridge_->onWarning = [this](const QString& name, const QString& text) { warn(name, text); };
    // The form is read now, while the player's movie, frame and recorded variables are those the
    // page printed from.
    bridge_->onPrint = [this](const QString& name, int generation, const QString&, const QString& picture) {
        WebPlayer* player = find(name);
        if (!player || generation != player->generation()) return;
        const PrintedForm form =
            readPrintedForm(qs(player->movie()), player->CurrentFrame(), players_[player].variables, picture);
        // Not inside the page's call: the print dialog waits for the user.
        QTimer::singleShot(0, this, [this, name, form] {
            // A movie asking again while the print dialog is open would stack another on it.
            if (printing_) {
                warn(name, QStringLiteral("a form is being printed: this print is left out"));
                return;
            }
            printing_ = true;
            // The print dialog runs its own event loop, so page events, and another print, can
            // arrive before printForm returns.
            const QString error = printForm(form, view_ ? view_->window() : nullptr, printPdf_);
            printing_ = false;
            if (!error.isEmpty()) warn(name, error);
        });
    };
}

// order_ keeps creation order: it breaks stacking ties in sync and decides which player find
// returns first.
std::unique_ptr<MoviePlayer> MovieLayer::createPlayer(const std::string& name, Control& panel) {
    auto player = std::make_unique<WebPlayer>(*this, name, panel);
    players_[player.get()] = PageSide{};
    order_.push_back(player.get());
    scheduleSync();
    return player;
}

void MovieLayer::panelChanged(const Control&) {
    scheduleSync();
}

// Several changes within one event-loop turn lead to one sync; the flag is cleared before sync so
// changes made during it schedule another.
void MovieLayer::scheduleSync() {
    if (syncScheduled_) return;
    syncScheduled_ = true;
    // After the handler that made the change: the page sees where things ended up, once.
    QTimer::singleShot(0, this, [this] {
        syncScheduled_ = false;
        sync();
    });
}

// The page is asked to remove the instance only when one was created and the page is ready; an
// unknown player is ignored.
void MovieLayer::forget(WebPlayer& player) {
    const auto it = players_.find(&player);
    if (it == players_.end()) return;
    if (it->second.created && pageReady_) emit bridge_->removeRequested(qs(player.name()));
    players_.erase(it);
    order_.erase(std::remove(order_.begin(), order_.end(), &player), order_.end());
}

// The view takes keyboard focus in any case; the page is asked to focus the player only when its
// instance exists.
void MovieLayer::focus(WebPlayer& player) {
    if (view_) view_->setFocus(Qt::OtherFocusReason);
    const auto it = players_.find(&player);
    if (pageReady_ && it != players_.end() && it->second.created)
        emit bridge_->focusRequested(qs(player.name()));
}

bool MovieLayer::showingMovie(const std::string& name) const {
    const WebPlayer* player = find(QString::fromStdString(name));
    return player && player->movieShown();
}

// Linear search by name in creation order; the first match wins.
WebPlayer* MovieLayer::find(const QString& name) const {
    const std::string wanted = name.toStdString();
    for (WebPlayer* player : order_) {
        if (player->name() == wanted) return player;
    }
    return nullptr;
}

void MovieLayer::warn(const QString& player, const QString& text) {
    const QString line = player.isEmpty() ? text : player + QStringLiteral(": ") + text;
    warnings_.append(line);
    qWarning().noquote() << "movie layer:" << line;
    if (onWarning) onWarning(line);
}

// stable_sort keeps creation order among players of one panel; z counts up from 1, so later
// entries in the stack get higher numbers. Every player settles after all placements, then
// passDone ends the pass.
void MovieLayer::sync() {
    if (!pageReady_) return;
    // Stacked as their panels; players of one panel in the order they were made.
    std::vector<WebPlayer*> stack = order_;
    std::stable_sort(stack.begin(), stack.end(), [](const WebPlayer* a, const WebPlayer* b) {
        return stackedBeneath(a->panel(), b->panel());
    });
    int z = 1;
    for (WebPlayer* player : stack) syncPlayer(*player, players_[player], z++);
    for (WebPlayer* player : order_) player->settle();
    emit bridge_->passDone();
}

// A movie path that is empty, a folder, or marked unreadable for this generation removes the
// instance and drops the queued calls. A missing file is marked for its generation, so its warning
// comes once until a new movie is set.
void MovieLayer::syncPlayer(WebPlayer& player, PageSide& side, int z) {
    const QString name = qs(player.name());
    const bool shown = player.panel().shownOnScreen();
    const QFileInfo file(qs(player.movie()));
    const bool hasMovie = !player.movie().empty() && !file.isDir() && side.unreadable != player.generation();
    if (hasMovie && !file.isFile()) {
        warn(name, file.filePath() + QStringLiteral(": movie file not found, the player shows nothing"));
        side.unreadable = player.generation();
    }
    if (!hasMovie || side.unreadable == player.generation()) {
        // An empty path or a folder shows nothing: the instance goes, a new movie makes a new one.
        if (side.created) emit bridge_->removeRequested(name);
        const int unreadable = side.unreadable;
        side = PageSide{};
        side.unreadable = unreadable;
        player.takeCalls();
        return;
    }
    // An instance that does not exist yet is created only when its panel is shown; the same
    // condition gates load below, so calls stay queued until then.
    if (!side.created && !shown) return;  // made when first shown
    if (!side.created) {
        emit bridge_->createRequested(name);
        side.created = true;
    }
    if (side.loadedGeneration != player.generation() && shown && !load(player, side)) return;

    // Calls go only to the generation the page loaded. Each SetVariable is recorded for printing,
    // and each call is sent as [sequence as a number, method, arguments...].
    if (side.loadedGeneration == player.generation() && player.hasPendingCalls()) {
        std::vector<WebPlayer::Call> calls = player.takeCalls();
        if (!side.scripted) {
            warn(name, QStringLiteral("%1 call(s) ignored: the movie has no host methods").arg(calls.size()));
        } else {
            for (WebPlayer::Call& call : calls) {
                if (call.method == QLatin1String("SetVariable") && call.args.size() == 2)
                    side.variables.insert(call.args[0].toString(), call.args[1].toString());
                QVariantList op{QVariant::fromValue(static_cast<double>(call.seq)), call.method};
                op.append(call.args);
                emit bridge_->callRequested(name, player.generation(), op);
            }
        }
    }

    const PanelArea area = panelArea(player.panel(), scale_);
    const QRect r =
        scale_.toPixels(area.left + player.left(), area.top + player.top(), player.width(), player.height());
    // The clip is the panel's visible pixels, or the player's own box for a player on the window.
    // The box is relative to the clip: a clip at (100,50) and a player at (120,60) give a box at
    // (20,10).
    const QRect clip = area.clip.value_or(r);
    const QRect box = r.translated(-clip.topLeft());
    QStringList numbers;
    for (const int n : {clip.x(), clip.y(), clip.width(), clip.height(), box.x(), box.y(), box.width(),
                        box.height(), z, int{shown}})
        numbers << QString::number(n);
    const QString placed = numbers.join(QLatin1Char(' '));
    // The ten numbers form a key, so placeRequested is emitted only when any of them changed since
    // the last pass.
    if (placed != side.placed) {
        side.placed = placed;
        emit bridge_->placeRequested(name, boxList(clip), boxList(box), z, shown);
    }
}

// Variables are cleared because the new movie starts without the ones set before. An unreadable
// file removes the instance, resets the record, marks the generation unreadable and returns false.
bool MovieLayer::load(WebPlayer& player, PageSide& side) {
    const QString name = qs(player.name());
    const QString path = qs(player.movie());
    side.loadedGeneration = player.generation();
    side.variables.clear();
    const std::optional<swf::Bytes> file = readFile(path);
    if (!file) {
        warn(name, path + QStringLiteral(": cannot read the movie file, the player shows nothing"));
        emit bridge_->removeRequested(name);
        side = PageSide{};
        side.unreadable = player.generation();
        player.takeCalls();
        return false;
    }
    // The key joins generation and name, for example "3:intro", so answers from an older load of
    // the same player can be told apart.
    const std::string key = std::to_string(player.generation()) + ":" + player.name();
    swf::PreparedMovie prepared = swf::prepareMovie(*file, hostMethodsActions(key, swf::swfVersion(*file)));
    if (!prepared.warning.empty()) warn(name, path + QStringLiteral(": ") + qs(prepared.warning));
    side.scripted = prepared.scripted;
    const QByteArray data(reinterpret_cast<const char*>(prepared.bytes.data()),
                          static_cast<qsizetype>(prepared.bytes.size()));
    const QFileInfo info(path);
    // The base is the movie's folder with a trailing slash, so relative addresses in the movie
    // resolve beside its file.
    const QString base = QUrl::fromLocalFile(info.absolutePath() + QLatin1Char('/')).toString();
    emit bridge_->loadRequested(name, player.generation(), QString::fromLatin1(data.toBase64()),
                                info.fileName(), base, prepared.scripted);
    return true;
}

}  // namespace pv::movie
