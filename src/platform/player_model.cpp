/*
 * Keeps a movie player's readable state and calls a hook after each change, so players differ only
 * in their hooks. The program's calls go through the setters; what the movie itself reports
 * arrives through frameShown and frameCountKnown.
 */
#include "platform/player_model.h"

#include <algorithm>

namespace pv {

long frameWithin(long asked, long frameCount) {
    // With 10 frames, 15 gives 9 and -3 gives 0; while the count is unknown, only
    // kLastPossibleFrame bounds it.
    const long last = frameCount > 0 ? std::min(frameCount - 1, kLastPossibleFrame) : kLastPossibleFrame;
    return std::clamp(asked, 0L, last);
}

void PlayerModel::setMovie(const std::string& path) {
    movie_ = path;
    frame_ = 0;
    frameCount_ = 0;
    variables_.clear();
    properties_.clear();
    // A player given a movie starts playing it; the empty text shows nothing.
    playing_ = !path.empty();
    movieChanged();
}

void PlayerModel::setPlaying(bool playing) {
    playing_ = playing;
    playingChanged(playing);
}

void PlayerModel::Play() {
    playing_ = true;
    playAsked();
}

void PlayerModel::GotoFrame(long frame) {
    frame_ = frameWithin(frame, frameCount_);
    playing_ = false;
    // The hook gets the frame as asked, while CurrentFrame reports it clamped.
    frameAsked(frame);
}

void PlayerModel::SetVariable(const std::string& variable, const std::string& value) {
    variables_[variable] = value;
    variableSet(variable, value);
}

void PlayerModel::TSetProperty(const std::string& target, int property, const std::string& value) {
    properties_[{target, property}] = value;
    propertySet(target, property, value);
}

std::map<std::string, bool> PlayerModel::clips() const {
    std::map<std::string, bool> shown;
    for (const auto& [key, value] : properties_) {
        // Any visibility text but "0" counts as shown.
        if (key.second == kVisibilityProperty) shown[key.first] = value != "0";
    }
    return shown;
}

void PlayerModel::frameShown(long frame) {
    const long before = frame_;
    frame_ = frameWithin(frame, frameCount_);
    // frameMoved fires only when the clamped frame actually changes.
    if (frame_ != before) frameMoved();
}

void PlayerModel::frameCountKnown(long count) {
    frameCount_ = std::max(0L, count);
    // Re-clamps the current frame to the new count, so a frame past a shorter movie's end drops to
    // its last and fires frameMoved.
    frameShown(frame_);
}

void PlayerModel::place(Edge edge, double twips) {
    switch (edge) {
        case Edge::Left:
            left_ = twips;
            break;
        case Edge::Top:
            top_ = twips;
            break;
        case Edge::Width:
            width_ = twips;
            break;
        case Edge::Height:
            height_ = twips;
            break;
    }
    placed(edge, twips);
}

}  // namespace pv
