#include "qt/readiness.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>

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
        // A movie's first frame is reported by the page once it plays.
        if (!player || player->CurrentFrame() < 1) return false;
    }
    return true;
}

void whenStarted(DesktopProgram& program, int timeoutMs, std::function<void(bool)> done) {
    auto* poll = new QTimer(program.mainWindow());
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll,
                     [poll, clock, &program, timeoutMs, done = std::move(done)] {
                         const bool started = startedForTheUser(program);
                         if (!started && clock->elapsed() < timeoutMs) return;
                         poll->stop();
                         poll->deleteLater();
                         done(started);
                     });
    poll->start();
}

}  // namespace pv::qt
