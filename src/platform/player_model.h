#pragma once

// What the program reads back from a movie player, kept by one rule for every kind of player:
// the players differ only in what a call does besides (drawing, logging, reaching a movie).
//
// Frames count from 0, as the control's do. A new movie starts at frame 0 and plays. A frame
// before the first is the first; one past the movie's last is its last, once the player knows
// how many frames the movie has, and never beyond the last frame any movie can have.

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/movie_player.h"

namespace pv {

// SWF counts frames in 16 bits, so no movie has a frame past this one (counting from 0).
inline constexpr long kLastPossibleFrame = 65534;

// The frame a player shows when asked for `asked` in a movie of `frameCount` frames (0: not
// known yet).
long frameWithin(long asked, long frameCount);

// The property number of a clip's visibility for TSetProperty.
inline constexpr int kVisibilityProperty = 7;

class PlayerModel : public MoviePlayer {
  public:
    enum class Edge { Left, Top, Width, Height };

    const std::string& name() const final { return name_; }

    void setMovie(const std::string& path) final;
    std::string movie() const final { return movie_; }
    void setPlaying(bool playing) final;
    void Play() final;
    void GotoFrame(long frame) final;
    long CurrentFrame() const final { return frame_; }
    void SetVariable(const std::string& variable, const std::string& value) final;
    void TSetProperty(const std::string& target, int property, const std::string& value) final;

    void setLeft(double twips) final { place(Edge::Left, twips); }
    void setTop(double twips) final { place(Edge::Top, twips); }
    void setWidth(double twips) final { place(Edge::Width, twips); }
    void setHeight(double twips) final { place(Edge::Height, twips); }
    double left() const final { return left_; }
    double top() const final { return top_; }
    double width() const final { return width_; }
    double height() const final { return height_; }

    bool playing() const { return playing_; }
    const std::map<std::string, std::string>& variables() const { return variables_; }
    // The last value given to each target clip's property, by (clip, property number).
    const std::map<std::pair<std::string, int>, std::string>& properties() const { return properties_; }
    // Each clip whose visibility was set, and whether it is shown.
    std::map<std::string, bool> clips() const;
    // How many frames the movie has; 0 until the player knows.
    long frameCount() const { return frameCount_; }

    // What the movie does by itself, as its player learns it.
    void frameShown(long frame);
    void frameCountKnown(long count);

  protected:
    explicit PlayerModel(std::string name) : name_(std::move(name)) {}

    // Each call's effect, made once the state above holds the call's result.
    virtual void movieChanged() {}
    virtual void playingChanged(bool /*playing*/) {}
    virtual void playAsked() {}
    virtual void frameAsked(long /*asked*/) {}
    virtual void variableSet(const std::string& /*variable*/, const std::string& /*value*/) {}
    virtual void propertySet(const std::string& /*target*/, int /*property*/, const std::string& /*value*/) {}
    virtual void placed(Edge /*edge*/, double /*twips*/) {}
    // The frame moved by the movie's own doing.
    virtual void frameMoved() {}

  private:
    void place(Edge edge, double twips);

    std::string name_;
    std::string movie_;
    long frame_ = 0;
    long frameCount_ = 0;
    bool playing_ = false;
    std::map<std::string, std::string> variables_;
    std::map<std::pair<std::string, int>, std::string> properties_;
    double left_ = 0;
    double top_ = 0;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace pv
