#include "headless/headless_player.h"

namespace pv::headless {

HeadlessPlayer::HeadlessPlayer(std::string name, std::string panel, EventLog& log)
    : name_(std::move(name)), panel_(std::move(panel)), log_(log) {}

void HeadlessPlayer::log(const std::string& op, nlohmann::json args) {
    if (!log_.keepPlayerCalls) return;
    log_.add("player", {{"name", name_}, {"op", op}, {"args", std::move(args)}});
}

void HeadlessPlayer::setMovie(const std::string& path) {
    log("Movie", {path});
    movie_ = path;
    frame_ = 0;
    variables_.clear();
    clips_.clear();
    // A player given a movie starts playing it; an empty path shows nothing.
    playing_ = !path.empty();
}

void HeadlessPlayer::setPlaying(bool playing) {
    log("Playing", {playing});
    playing_ = playing;
}

void HeadlessPlayer::Play() {
    log("Play", nlohmann::json::array());
    playing_ = true;
}

void HeadlessPlayer::GotoFrame(long frame) {
    log("GotoFrame", {frame});
    frame_ = frame;
    playing_ = false;
}

void HeadlessPlayer::SetVariable(const std::string& variable, const std::string& value) {
    log("SetVariable", {variable, value});
    variables_[variable] = value;
}

void HeadlessPlayer::TSetProperty(const std::string& target, int property, const std::string& value) {
    log("TSetProperty", {target, property, value});
    if (property == 7) clips_[target] = value != "0";
}

void HeadlessPlayer::setLeft(double twips) {
    log("Left", {twips});
    left_ = twips;
}

void HeadlessPlayer::setTop(double twips) {
    log("Top", {twips});
    top_ = twips;
}

void HeadlessPlayer::setWidth(double twips) {
    log("Width", {twips});
    width_ = twips;
}

void HeadlessPlayer::setHeight(double twips) {
    log("Height", {twips});
    height_ = twips;
}

void HeadlessPlayer::setFocus() {
    log("SetFocus", nlohmann::json::array());
}

}  // namespace pv::headless
