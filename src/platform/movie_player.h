#pragma once

// A movie player control as the program uses it. Positions and sizes are in twips within the
// player's panel. The core never reads a movie file: the player loads what Movie names.

#include <functional>
#include <string>

namespace pv {

class MoviePlayer {
public:
    virtual ~MoviePlayer() = default;

    virtual const std::string& name() const = 0;  // the control's name, e.g. "MainFlash", "PBox(3)"

    virtual void setMovie(const std::string& path) = 0;  // empty text or a folder: shows nothing
    virtual std::string movie() const = 0;
    virtual void setPlaying(bool playing) = 0;
    virtual void Play() = 0;
    virtual void GotoFrame(long frame) = 0;
    virtual long CurrentFrame() const = 0;
    virtual void SetVariable(const std::string& name, const std::string& value) = 0;
    virtual void TSetProperty(const std::string& target, int property, const std::string& value) = 0;

    virtual void setLeft(double twips) = 0;
    virtual void setTop(double twips) = 0;
    virtual void setWidth(double twips) = 0;
    virtual void setHeight(double twips) = 0;
    virtual double left() const = 0;
    virtual double top() const = 0;
    virtual double width() const = 0;
    virtual double height() const = 0;

    // Gives the player the keyboard focus (the trade-name notice is activated this way).
    virtual void setFocus() = 0;

    // Events, wired by the window that owns the player.
    std::function<void(const std::string& command, const std::string& args)> onFSCommand;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
};

}  // namespace pv
