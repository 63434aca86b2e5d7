#pragma once

// A movie player in memory: the state every player keeps, and a log of every call.

#include <string>

#include "headless/event_log.h"
#include "platform/player_model.h"

namespace pv::headless {

class HeadlessPlayer final : public PlayerModel {
  public:
    HeadlessPlayer(std::string name, std::string panel, EventLog& log);

    const std::string& panel() const { return panel_; }
    void setFocus() override;

    // The movie played on to a frame by itself.
    void playedTo(long frame) { frameShown(frame); }

  private:
    void movieChanged() override;
    void playingChanged(bool playing) override;
    void playAsked() override;
    void frameAsked(long asked) override;
    void variableSet(const std::string& variable, const std::string& value) override;
    void propertySet(const std::string& target, int property, const std::string& value) override;
    void placed(Edge edge, double twips) override;

    void log(const std::string& op, nlohmann::json args);

    std::string panel_;
    EventLog& log_;
};

}  // namespace pv::headless
