#pragma once

// Stand-in players for when the movie layer is not there: each is an empty rectangle labelled
// with its name and movie, placed in its panel as the core says, so the window works without
// movies.

#include <QString>

#include "platform/ports.h"

namespace pv::qt {

class ControlMirror;

// What a stand-in player shows: its name, then ": " and the movie's base name, then " (frame N)"
// past the first frame (frame 0). Its view carries this in the "shows" property.
QString placeholderLabel(const std::string& player, const std::string& movie, long frame);

class PlaceholderPlayers final : public PlayerFactory {
  public:
    explicit PlaceholderPlayers(ControlMirror& mirror) : mirror_(mirror) {}
    std::unique_ptr<MoviePlayer> createPlayer(const std::string& name, Control& panel) override;

  private:
    ControlMirror& mirror_;
};

}  // namespace pv::qt
