#include "qt/movie/web_player.h"

#include <algorithm>

#include "qt/movie/movie_layer.h"

namespace pv::movie {

WebPlayer::WebPlayer(MovieLayer& layer, std::string name, const Control& panel)
    : PlayerModel(std::move(name)), layer_(&layer), panel_(panel) {}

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

void WebPlayer::movieChanged() {
    ++generation_;
    calls_.clear();
    lastFrameCall_ = 0;
    answeredCall_ = 0;
    freshMovie_ = true;
    changed();
}

void WebPlayer::playingChanged(bool playing) {
    if (playing) {
        playAsked();
    } else {
        record("StopPlay", {}, true);
    }
}

void WebPlayer::playAsked() {
    // Play right after a new movie is what the player does anyway; replayed after the movie's
    // first frame it would undo that frame's own stop.
    if (freshMovie_ && std::none_of(calls_.begin(), calls_.end(),
                                    [](const Call& c) { return c.method == QLatin1String("GotoFrame"); })) {
        return;
    }
    record("Play", {}, true);
}

// The page is sent the frame the model went to, never one no movie can have.
void WebPlayer::frameAsked(long) {
    record("GotoFrame", {QVariant::fromValue(static_cast<double>(CurrentFrame()))}, true);
}

void WebPlayer::variableSet(const std::string& variable, const std::string& value) {
    QVariantList args{QString::fromStdString(variable), QString::fromStdString(value)};
    if (replacePending(QStringLiteral("SetVariable"), args, 1)) return;
    record("SetVariable", std::move(args), false);
}

void WebPlayer::propertySet(const std::string& target, int property, const std::string& value) {
    QVariantList args{QString::fromStdString(target), property, QString::fromStdString(value)};
    if (replacePending(QStringLiteral("TSetProperty"), args, 2)) return;
    record("TSetProperty", std::move(args), false);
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

void WebPlayer::frameReported(int generation, long frame, long ack, long frameCount) {
    if (generation != generation_) return;  // from an older movie
    if (frameCount > 0 && frameCount != this->frameCount()) frameCountKnown(frameCount);
    answeredCall_ = std::max(answeredCall_, ack);
    // One sent before the latest GotoFrame or Play had run says nothing about the frame now.
    if (ack < lastFrameCall_) return;
    frameShown(frame);
}

}  // namespace pv::movie
