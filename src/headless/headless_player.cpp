/*
 * Turns each PlayerModel notification into a "player" event that carries the player's name, the
 * operation and its arguments as a JSON array. When the log's `keepPlayerCalls` is off, no call is
 * recorded, though the model's own state still changes.
 */
#include "headless/headless_player.h"

namespace pv::headless {

HeadlessPlayer::HeadlessPlayer(std::string name, std::string panel, EventLog& log)
    : PlayerModel(std::move(name)), panel_(std::move(panel)), log_(log) {}

// `args` is always an array, empty for operations without arguments, so readers can index it the
// same way for every operation.
void HeadlessPlayer::log(const std::string& op, nlohmann::json args) {
    if (!log_.keepPlayerCalls) return;
    log_.add("player", {{"name", name()}, {"op", op}, {"args", std::move(args)}});
}

void HeadlessPlayer::movieChanged() {
    log("Movie", {movie()});
}

void HeadlessPlayer::playingChanged(bool playing) {
    log("Playing", {playing});
}

void HeadlessPlayer::playAsked() {
    log("Play", nlohmann::json::array());
}

// The log holds the frame as the host asked for it, not the one the player went to.
void HeadlessPlayer::frameAsked(long asked) {
    log("GotoFrame", {asked});
}

void HeadlessPlayer::variableSet(const std::string& variable, const std::string& value) {
    log("SetVariable", {variable, value});
}

void HeadlessPlayer::propertySet(const std::string& target, int property, const std::string& value) {
    log("TSetProperty", {target, property, value});
}

void HeadlessPlayer::placed(Edge edge, double twips) {
    // The edge's underlying value indexes Left, Top, Width, Height. For example, an edge of value
    // 2 logs "Width" with its twips.
    static constexpr const char* kOps[] = {"Left", "Top", "Width", "Height"};
    log(kOps[static_cast<int>(edge)], {twips});
}

void HeadlessPlayer::setFocus() {
    log("SetFocus", nlohmann::json::array());
}

}  // namespace pv::headless
