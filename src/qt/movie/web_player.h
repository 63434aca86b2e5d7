#pragma once

// One player control of the movie layer. Besides the state every player keeps, it holds the calls
// since the movie was set, so that a player whose panel has never been shown needs no instance
// in the page; the layer creates it when the panel is first shown and replays the calls into it.

#include <QPointer>
#include <QString>
#include <QVariantList>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/player_model.h"

namespace pv::movie {

class MovieLayer;

class WebPlayer final : public PlayerModel {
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

    void setFocus() override;

    // -- for the layer
    const Control& panel() const { return panel_; }
    int generation() const { return generation_; }  // counts the movies set
    std::vector<Call> takeCalls();
    bool hasPendingCalls() const { return !calls_.empty(); }
    // The page has run every call that moves the frame and said where the movie stands.
    bool frameAnswered() const { return calls_.empty() && answeredCall_ >= lastFrameCall_; }
    // The page's word on the frame shown, after the calls up to ack had run, and on how many
    // frames the movie has (0: not known yet).
    void frameReported(int generation, long frame, long ack, long frameCount);
    // The page has drawn the first frame of a movie; true when that is the current one.
    bool movieShownReported(int generation);
    void pageCleared() { shownGeneration_ = -1; }
    bool movieShown() const { return shownGeneration_ == generation_ && !movie().empty(); }
    // The event-loop turn in which the movie was set has ended.
    void settle() { freshMovie_ = false; }

  private:
    void movieChanged() override;
    void playingChanged(bool playing) override;
    void playAsked() override;
    void frameAsked(long asked) override;
    void variableSet(const std::string& variable, const std::string& value) override;
    void propertySet(const std::string& target, int property, const std::string& value) override;
    void placed(Edge, double) override { changed(); }

    void record(const char* method, QVariantList args, bool changesFrame);
    // A value set again before anything moved the frame needs only its last setting: a player
    // whose panel is never shown does not pile up every call made to it. True when replaced.
    bool replacePending(const QString& method, const QVariantList& args, qsizetype keyArgs);
    void changed();

    QPointer<MovieLayer> layer_;
    const Control& panel_;
    int generation_ = 0;
    int shownGeneration_ = -1;
    std::vector<Call> calls_;  // not yet handed to the page
    long nextSeq_ = 1;
    long lastFrameCall_ = 0;   // the latest call that moves the frame
    long answeredCall_ = 0;    // the latest call the page has run
    bool freshMovie_ = false;  // the movie was set in this event-loop turn
};

}  // namespace pv::movie
