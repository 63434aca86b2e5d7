#pragma once

// One player control of the movie layer. It keeps what the program told it (movie, frame,
// place, the calls since the movie was set) so that a player whose panel has never been shown
// needs no instance in the page; the layer creates it when the panel is first shown and replays
// the calls into it.

#include <QPointer>
#include <QString>
#include <QVariantList>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/movie_player.h"

namespace pv::movie {

class MovieLayer;

class WebPlayer final : public MoviePlayer {
  public:
    struct Call {
        long seq = 0;
        QString method;
        QVariantList args;
    };

    WebPlayer(MovieLayer& layer, std::string name, const Control& panel);
    ~WebPlayer() override;
    WebPlayer(const WebPlayer&) = delete;
    WebPlayer& operator=(const WebPlayer&) = delete;

    const std::string& name() const override { return name_; }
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

    // -- for the layer
    const Control& panel() const { return panel_; }
    int generation() const { return generation_; }  // counts the movies set
    std::vector<Call> takeCalls();
    bool hasPendingCalls() const { return !calls_.empty(); }
    // The page's word on the frame shown, after the calls up to ack had run.
    void frameReported(int generation, long frame, long ack);
    // The page has drawn the first frame of a movie; true when that is the current one.
    bool movieShownReported(int generation);
    void pageCleared() { shownGeneration_ = -1; }
    bool movieShown() const { return shownGeneration_ == generation_ && !movie_.empty(); }
    // The event-loop turn in which the movie was set has ended.
    void settle() { freshMovie_ = false; }

  private:
    void record(const char* method, QVariantList args, bool changesFrame);
    // A value set again before anything moved the frame needs only its last setting: a player
    // whose panel is never shown does not pile up every call made to it. True when replaced.
    bool replacePending(const QString& method, const QVariantList& args, qsizetype keyArgs);
    void changed();

    QPointer<MovieLayer> layer_;
    std::string name_;
    const Control& panel_;
    std::string movie_;
    int generation_ = 0;
    int shownGeneration_ = -1;
    long frame_ = 0;
    double left_ = 0;
    double top_ = 0;
    double width_ = 0;
    double height_ = 0;
    std::vector<Call> calls_;  // not yet handed to the page
    long nextSeq_ = 1;
    long lastFrameCall_ = 0;   // the latest call that moves the frame
    bool freshMovie_ = false;  // the movie was set in this event-loop turn
};

}  // namespace pv::movie
