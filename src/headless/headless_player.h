#pragma once

// A movie player in memory: it keeps what the host told it (movie, frame, variables, clips,
// place) and logs every call.

#include <map>
#include <string>

#include "headless/event_log.h"
#include "platform/movie_player.h"

namespace pv::headless {

class HeadlessPlayer final : public MoviePlayer {
  public:
    HeadlessPlayer(std::string name, std::string panel, EventLog& log);

    const std::string& name() const override { return name_; }
    const std::string& panel() const { return panel_; }

    void setMovie(const std::string& path) override;
    std::string movie() const override { return movie_; }
    void setPlaying(bool playing) override;
    void Play() override;
    void GotoFrame(long frame) override;
    long CurrentFrame() const override { return frame_; }
    void SetVariable(const std::string& variable, const std::string& value) override;
    void TSetProperty(const std::string& target, int property, const std::string& value) override;
    void setLeft(double twips) override;
    void setTop(double twips) override;
    void setWidth(double twips) override;
    void setHeight(double twips) override;
    double left() const override { return left_; }
    double top() const override { return top_; }
    double width() const override { return width_; }
    double height() const override { return height_; }
    void setFocus() override;

    // The movie played on to a frame by itself.
    void playedTo(long frame) { frame_ = frame; }

    bool playing() const { return playing_; }
    const std::map<std::string, std::string>& variables() const { return variables_; }
    const std::map<std::string, bool>& clips() const { return clips_; }

  private:
    void log(const std::string& op, nlohmann::json args);

    std::string name_;
    std::string panel_;
    EventLog& log_;
    std::string movie_;
    long frame_ = 0;
    bool playing_ = false;
    std::map<std::string, std::string> variables_;
    std::map<std::string, bool> clips_;
    double left_ = 0;
    double top_ = 0;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace pv::headless
