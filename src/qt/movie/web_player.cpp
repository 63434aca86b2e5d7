#include "qt/movie/web_player.h"

#include <algorithm>

#include "qt/movie/movie_layer.h"

namespace pv::movie {

WebPlayer::WebPlayer(MovieLayer& layer, std::string name, const Control& panel)
    : layer_(&layer), name_(std::move(name)), panel_(panel) {}

WebPlayer::~WebPlayer() {
    if (layer_) layer_->forget(*this);
}

void WebPlayer::changed() {
    if (layer_) layer_->scheduleSync();
}

namespace {

bool movesFrame(const QString& method) {
    return method != QLatin1String("SetVariable") && method != QLatin1String("TSetProperty");
}

}  // namespace

bool WebPlayer::replacePending(const QString& method, const QVariantList& args, qsizetype keyArgs) {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (movesFrame(it->method)) return false;
        if (it->method == method && it->args.mid(0, keyArgs) == args.mid(0, keyArgs)) {
            it->args = args;
            return true;
        }
    }
    return false;
}

void WebPlayer::record(const char* method, QVariantList args, bool changesFrame) {
    const long seq = nextSeq_++;
    if (changesFrame) lastFrameCall_ = seq;
    calls_.push_back({seq, QString::fromLatin1(method), std::move(args)});
    changed();
}

void WebPlayer::setMovie(const std::string& path) {
    movie_ = path;
    ++generation_;
    frame_ = 0;
    calls_.clear();
    lastFrameCall_ = 0;
    freshMovie_ = true;
    changed();
}

void WebPlayer::setPlaying(bool playing) {
    if (playing) {
        Play();
    } else {
        record("StopPlay", {}, true);
    }
}

void WebPlayer::Play() {
    // Play right after a new movie is what the player does anyway; replayed after the movie's
    // first frame it would undo that frame's own stop.
    if (freshMovie_ && std::none_of(calls_.begin(), calls_.end(),
                                    [](const Call& c) { return c.method == QLatin1String("GotoFrame"); })) {
        return;
    }
    record("Play", {}, true);
}

void WebPlayer::GotoFrame(long frame) {
    // Frames count from 0; a negative one goes to the first.
    frame_ = std::max(0L, frame);
    record("GotoFrame", {QVariant::fromValue(static_cast<double>(frame_))}, true);
}

void WebPlayer::SetVariable(const std::string& variable, const std::string& value) {
    QVariantList args{QString::fromStdString(variable), QString::fromStdString(value)};
    if (replacePending(QStringLiteral("SetVariable"), args, 1)) return;
    record("SetVariable", std::move(args), false);
}

void WebPlayer::TSetProperty(const std::string& target, int property, const std::string& value) {
    QVariantList args{QString::fromStdString(target), property, QString::fromStdString(value)};
    if (replacePending(QStringLiteral("TSetProperty"), args, 2)) return;
    record("TSetProperty", std::move(args), false);
}

void WebPlayer::setLeft(double twips) {
    left_ = twips;
    changed();
}

void WebPlayer::setTop(double twips) {
    top_ = twips;
    changed();
}

void WebPlayer::setWidth(double twips) {
    width_ = twips;
    changed();
}

void WebPlayer::setHeight(double twips) {
    height_ = twips;
    changed();
}

void WebPlayer::setFocus() {
    if (layer_) layer_->focus(*this);
}

std::vector<WebPlayer::Call> WebPlayer::takeCalls() {
    std::vector<Call> taken;
    taken.swap(calls_);
    return taken;
}

bool WebPlayer::movieShownReported(int generation) {
    if (generation != generation_) return false;
    shownGeneration_ = generation;
    return true;
}

void WebPlayer::frameReported(int generation, long frame, long ack) {
    // A report from an older movie, or one sent before the latest GotoFrame or Play had run,
    // says nothing about the frame now.
    if (generation != generation_ || ack < lastFrameCall_) return;
    frame_ = std::max(0L, frame);
}

}  // namespace pv::movie
