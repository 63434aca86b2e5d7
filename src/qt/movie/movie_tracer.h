#pragma once

// Plays movies one after another in the movie page on its virtual clock, one frame per tick, and
// collects what each traces and the commands it sends: the trace tool for catalogue authors
// (`partvane --trace-movie`) and the compatibility suite. The movie goes through the same
// preparation and the same page and player as in a window; --plain leaves the preparation out.

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QWebEngineView;
class QWebChannel;

namespace pv::movie {

class PageBridge;

class MovieTracer final : public QObject {
  public:
    struct Event {
        int frame = 0;         // the tick it came in (1: the first frame)
        bool command = false;  // a command word (text, args) rather than a traced line (text)
        QString text;
        QString args;
    };
    struct Run {
        std::vector<Event> events;
        int frames = 0;   // ticks played
        QString error;    // why the movie did not play to its end (empty when it did)
        QString warning;  // about the preparation, e.g. a movie that cannot take the host methods
    };
    struct Request {
        QString path;
        int frames = 0;  // 0: until it has been quiet for kQuietFrames, at most kMaxFrames
        bool plain = false;
        int timeoutMs = 120000;  // real time, against a movie that never asks for a frame
    };
    static constexpr int kQuietFrames = 300;
    static constexpr int kMaxFrames = 20000;

    // pageDir, playerDir: as the movie layer takes them (see MovieLayer::Settings).
    explicit MovieTracer(QString pageDir, QString playerDir = {});
    ~MovieTracer() override;
    MovieTracer(const MovieTracer&) = delete;
    MovieTracer& operator=(const MovieTracer&) = delete;

    // Loads the page; false (with error() telling why) when it cannot.
    bool open(int timeoutMs = 60000);
    const QString& error() const { return error_; }

    // Plays one movie; onEvent sees each event as it comes.
    Run trace(const Request& request, const std::function<void(const Event&)>& onEvent = {});

  private:
    QWebEngineView* view_ = nullptr;
    QWebChannel* channel_ = nullptr;
    PageBridge* bridge_ = nullptr;
    QString pageDir_;
    QString playerDir_;
    QString error_;
    bool pageReady_ = false;
    int generation_ = 0;
};

}  // namespace pv::movie
