#pragma once

// The object the movie page sees as "host" over the web channel: its signals are the layer's
// requests to the page, its slots the page's reports. It only relays; MovieLayer decides.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>

namespace pv::movie {

class PageBridge final : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    std::function<void()> onPageReady;
    std::function<void(const QString& player, int generation, const QString& command, const QString& args,
                       int frame, int ack)>
        onFsCommand;
    std::function<void(const QString& player, int generation, int frame, int ack, int frames)> onFrameReport;
    std::function<void(const QString& player, int generation)> onMovieShown;
    std::function<void(const QString& player, bool focused)> onFocus;
    std::function<void(const QString& player, const QString& text)> onWarning;
    std::function<void(const QString& player, int generation, const QString& url, const QString& picture)>
        onPrint;
    // The trace tool's run: a line traced or a command sent in a frame; the run's end.
    std::function<void(const QString& player, int generation, int frame, const QString& kind,
                       const QString& text, const QString& args)>
        onTraceEvent;
    std::function<void(const QString& player, int generation, int frames)> onTraceFinished;

  public slots:
    void pageReady();
    void fsCommand(const QString& player, int generation, const QString& command, const QString& args,
                   int frame, int ack);
    // frames: how many the movie has, 0 when not known yet.
    void frameReport(const QString& player, int generation, int frame, int ack, int frames);
    // The movie's first frame has been drawn.
    void movieShown(const QString& player, int generation);
    void playerFocus(const QString& player, bool focused);
    void pageWarning(const QString& player, const QString& text);
    // The movie asked to print (url: its "print:" request); picture: a PNG data URL of its
    // stage, empty when there is none.
    void printRequested(const QString& player, int generation, const QString& url, const QString& picture);
    // kind: "trace" (text: the line) or "command" (text: the command word, args its argument).
    void traceEvent(const QString& player, int generation, int frame, const QString& kind,
                    const QString& text, const QString& args);
    void traceFinished(const QString& player, int generation, int frames);

  signals:
    void createRequested(const QString& player);
    void removeRequested(const QString& player);
    void loadRequested(const QString& player, int generation, const QString& base64, const QString& fileName,
                       const QString& base, bool scripted);
    // op: sequence number, method name, arguments
    void callRequested(const QString& player, int generation, const QVariantList& op);
    // clip: the player's panel in the page, as cut by the panels around it (left, top, width,
    // height in pixels); box: the player within clip.
    void placeRequested(const QString& player, const QVariantList& clip, const QVariantList& box, int z,
                        bool shown);
    void focusRequested(const QString& player);
    // Every request of one pass over the players has been sent: a movie loaded in that pass
    // starts now, with the calls made along with it already waiting.
    void passDone();
    // Only in a page on the virtual clock: play the movie just loaded for at most `frames` frames,
    // or until nothing was traced or sent for `quietFrames` frames (0: no such end).
    void traceRequested(const QString& player, int generation, int frames, int quietFrames, double frameRate);
};

}  // namespace pv::movie
