/*
 * Plays one movie at a time in an off-screen movie page running on its virtual clock, and collects
 * what the movie traces and the commands it sends. open() must succeed before trace() can run,
 * because trace() only checks the pageReady_ flag that open() sets once the page reports ready
 * over the web channel. Each trace() points the bridge's callbacks at locals of that call, filters
 * incoming reports by the player name and a fresh generation number, and sends create, place, load
 * and trace requests to the page. It then waits in a local event loop until the page reports the
 * end of the run or the timeout fires, and clears the callbacks afterwards.
 */
#include "qt/movie/movie_tracer.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineView>
#include <optional>

#include "qt/movie/host_methods.h"
#include "qt/movie/page_address.h"
#include "qt/movie/page_bridge.h"
#include "swf/prepared_movie.h"
#include "swf/tags.h"

namespace pv::movie {

namespace {

// The only player name the tracer uses in the page; the callbacks in trace() ignore reports that
// carry any other name.
const QString kPlayer = QStringLiteral("trace");

// A file that cannot be opened gives nullopt; an empty file gives empty bytes, which the header
// check in trace() then rejects.
std::optional<swf::Bytes> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray data = file.readAll();
    return swf::Bytes(data.begin(), data.end());
}

// A rectangle at the origin, as left, top, width and height, in the form placeRequested takes for
// clip and box.
QVariantList box(int width, int height) {
    return {0, 0, width, height};
}

}  // namespace

// The view has no parent and is deleted in the destructor; the channel and bridge are children of
// this object and go with it.
MovieTracer::MovieTracer(QString pageDir, QString playerDir)
    : view_(new QWebEngineView), pageDir_(std::move(pageDir)), playerDir_(std::move(playerDir)) {
    configureMoviePage(*view_->page());
    bridge_ = new PageBridge(this);
    channel_ = new QWebChannel(this);
    channel_->registerObject(QStringLiteral("host"), bridge_);
    view_->page()->setWebChannel(channel_);
    bridge_->onPageReady = [this] { pageReady_ = true; };
    bridge_->onWarning = [this](const QString&, const QString& text) {
        // Only the first warning that comes before the page is ready is kept, as the reason open()
        // will give if the page never starts.
        if (error_.isEmpty() && !pageReady_) error_ = text;
    };
    // The page draws as it would in a window, but the view is never put on a screen.
    view_->setAttribute(Qt::WA_DontShowOnScreen);
    view_->resize(800, 600);
}

MovieTracer::~MovieTracer() {
    delete view_;
}

bool MovieTracer::open(int timeoutMs) {
    // The extra page parameter puts the page on the virtual clock, so frames advance when the page
    // asks for them rather than in real time.
    const PageAddress address = moviePageAddress(pageDir_, playerDir_, QStringLiteral("clock=virtual"));
    if (!address.error.isEmpty()) {
        error_ = address.error;
        return false;
    }
    QEventLoop loop;
    bool failed = false;
    // A successful load does not end the wait: only a failed load quits here, and success is
    // signalled later by the page's own ready report.
    const auto finished = connect(view_, &QWebEngineView::loadFinished, &loop, [&](bool ok) {
        if (!ok) {
            failed = true;
            loop.quit();
        }
    });
    bridge_->onPageReady = [this, &loop] {
        pageReady_ = true;
        loop.quit();
    };
    // Bounds the wait; whichever comes first, the ready report, a failed load or this timer, quits
    // the loop.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    view_->show();
    view_->load(address.url);
    loop.exec();
    disconnect(finished);
    bridge_->onPageReady = [this] { pageReady_ = true; };
    // A warning already stored by the constructor's callback takes precedence. Otherwise the
    // message names the cause, and integer division shows 60000 ms as "60 s".
    if (!pageReady_ && error_.isEmpty()) {
        error_ =
            address.url.toLocalFile() +
            (failed ? QStringLiteral(": the movie page failed to load")
                    : QStringLiteral(": the movie page did not start within %1 s").arg(timeoutMs / 1000));
    }
    return pageReady_;
}

MovieTracer::Run MovieTracer::trace(const Request& request,
                                    const std::function<void(const Event&)>& onEvent) {
    Run run;
    if (!pageReady_) {
        run.error = error_.isEmpty() ? QStringLiteral("the movie page is not open") : error_;
        return run;
    }
    const std::optional<swf::Bytes> file = readFile(request.path);
    if (!file) {
        run.error = request.path + QStringLiteral(": cannot read the movie file");
        return run;
    }
    // The header is read from the file's plain form; an empty result is reported as a file that is
    // not an SWF movie.
    const std::optional<swf::Stage> header = swf::readStage(swf::plainForm(*file));
    if (!header) {
        run.error = request.path + QStringLiteral(": not an SWF movie (expected the signature FWS or CWS)");
        return run;
    }
    const int generation = ++generation_;
    swf::PreparedMovie prepared;
    if (request.plain) {
        prepared.bytes = *file;
    } else {
        // The key joins the generation and player name, e.g. "3:trace" for the third run.
        const std::string key = std::to_string(generation) + ":" + kPlayer.toStdString();
        prepared = swf::prepareMovie(*file, hostMethodsActions(key, swf::swfVersion(*file)));
        run.warning = QString::fromStdString(prepared.warning);
    }

    QEventLoop loop;
    bool finished = false;
    bridge_->onTraceEvent = [&](const QString& player, int from, int frame, const QString& kind,
                                const QString& text, const QString& args) {
        if (player != kPlayer || from != generation) return;
        Event event{frame, kind == QLatin1String("command"), text, args};
        if (onEvent) onEvent(event);
        run.events.push_back(std::move(event));
    };
    bridge_->onTraceFinished = [&](const QString& player, int from, int frames) {
        if (player != kPlayer || from != generation) return;
        run.frames = frames;
        finished = true;
        loop.quit();
    };
    bridge_->onWarning = [&](const QString& player, const QString& text) {
        // Only the first load failure of this player becomes the run's error; other warnings are
        // dropped.
        if (player == kPlayer && run.error.isEmpty() && text.startsWith(QLatin1String("cannot load")))
            run.error = request.path + QStringLiteral(": ") + text;
    };
    QTimer::singleShot(request.timeoutMs, &loop, &QEventLoop::quit);

    const QFileInfo info(request.path);
    // The movie's folder as a file URL ending in a slash, so that files the movie names are
    // resolved relative to it.
    const QString base = QUrl::fromLocalFile(info.absolutePath() + QLatin1Char('/')).toString();
    const QByteArray data(reinterpret_cast<const char*>(prepared.bytes.data()),
                          static_cast<qsizetype>(prepared.bytes.size()));
    // A zero or negative stage size from the header is clamped to one pixel.
    const int width = std::max(1, header->width);
    const int height = std::max(1, header->height);
    emit bridge_->createRequested(kPlayer);
    emit bridge_->placeRequested(kPlayer, box(width, height), box(width, height), 1, true);
    emit bridge_->loadRequested(kPlayer, generation, QString::fromLatin1(data.toBase64()), info.fileName(),
                                base, prepared.scripted);
    // With an explicit count, the run plays exactly that many frames with no quiet end
    // (quietFrames 0). With 0 it plays up to 20000 frames and stops after 300 quiet ones.
    const int frames = request.frames > 0 ? request.frames : kMaxFrames;
    emit bridge_->traceRequested(kPlayer, generation, frames, request.frames > 0 ? 0 : kQuietFrames,
                                 header->frameRate);
    // Tells the page that this pass's requests are all sent, so the movie just loaded starts now.
    emit bridge_->passDone();
    loop.exec();

    bridge_->onTraceEvent = nullptr;
    bridge_->onTraceFinished = nullptr;
    bridge_->onWarning = nullptr;
    // The loop ended without a finish report, so the timer fired; an earlier load error is kept
    // instead of this message.
    if (!finished && run.error.isEmpty()) {
        run.error = request.path + QStringLiteral(": the movie stopped asking for frames; ended after %1 s")
                                       .arg(request.timeoutMs / 1000);
    }
    return run;
}

}  // namespace pv::movie
