#include "qt/readiness.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "mainwindow/app.h"
#include "qt/movie/movie_layer.h"
#include "qt/program.h"

namespace pv::qt {

bool startedForTheUser(DesktopProgram& program) {
    if (!program.mainWindow()->isVisible()) return false;
    const movie::MovieLayer* layer = program.platform().movieLayer();
    if (!layer) return true;
    if (!layer->pageReady()) return false;
    const Form1& form = program.app().form1;
    for (const MoviePlayer* player : {form.flashy.get(), form.MainFlash.get(), form.botflash.get()}) {
        // Stopped on its first frame, a movie never reports a frame change: the page's word
        // that the frame was drawn is what counts.
        if (!player || !layer->showingMovie(player->name())) return false;
    }
    return true;
}

namespace {

// Looks again whenever something it depends on may have changed (the window shown, a movie
// drawn), not on a clock: waiting must cost nothing while the program idles.
class StartWatch final : public QObject {
  public:
    StartWatch(DesktopProgram& program, int timeoutMs, std::function<void(bool)> done)
        : QObject(program.mainWindow()), program_(program), done_(std::move(done)) {
        program.mainWindow()->installEventFilter(this);
        if (movie::MovieLayer* layer = program.platform().movieLayer()) {
            connect(layer, &movie::MovieLayer::movieShown, this, &StartWatch::check);
            connect(layer, &movie::MovieLayer::pageLoaded, this, &StartWatch::check);
        }
        timeout_.setSingleShot(true);
        connect(&timeout_, &QTimer::timeout, this, [this] { finish(false); });
        timeout_.start(timeoutMs);
        QTimer::singleShot(0, this, &StartWatch::check);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Shown is sent before the window is visible to isVisible() callers on some platforms.
        if (event->type() == QEvent::Show) QTimer::singleShot(0, this, &StartWatch::check);
        return QObject::eventFilter(watched, event);
    }

  private:
    void check() {
        if (startedForTheUser(program_)) finish(true);
    }
    void finish(bool started) {
        if (!done_) return;
        timeout_.stop();
        program_.mainWindow()->removeEventFilter(this);
        auto done = std::move(done_);
        done_ = nullptr;
        deleteLater();
        done(started);
    }

    DesktopProgram& program_;
    std::function<void(bool)> done_;
    QTimer timeout_;
};

}  // namespace

void whenStarted(DesktopProgram& program, int timeoutMs, std::function<void(bool)> done) {
    new StartWatch(program, timeoutMs, std::move(done));
}

}  // namespace pv::qt
