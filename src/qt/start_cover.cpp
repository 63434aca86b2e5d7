#include "qt/start_cover.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "mainwindow/app.h"
#include "qt/movie_background.h"
#include "qt/program.h"
#include "qt/readiness.h"
#include "qt/text_conv.h"

namespace pv::qt {

namespace {

constexpr int kStartTimeoutMs = 15000;
// The movies' first frames are drawn before the load's property changes reach them (the frame
// movie's Back, Forward and History are hidden by the load): a few frames more at 12 per second.
constexpr int kSettleMs = 250;
const QColor kFallback(128, 128, 128);

// Keeps itself the size of its window and above the window's other children.
class Cover final : public QWidget {
  public:
    Cover(QWidget* window, const QColor& color) : QWidget(window) {
        setObjectName(QStringLiteral("StartCover"));
        setProperty("overlay", true);  // the control mirror leaves it on top
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette;
        palette.setColor(QPalette::Window, color);
        setPalette(palette);
        setAutoFillBackground(true);
        setGeometry(window->rect());
        window->installEventFilter(this);
        raise();
        show();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent()) {
            if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
            if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) raise();
        }
        return false;
    }
};

}  // namespace

void coverUntilStarted(DesktopProgram& program) {
    if (!program.platform().movieLayer() || startedForTheUser(program)) return;
    const MoviePlayer* frame = program.app().form1.flashy.get();
    const std::optional<QColor> background = frame ? movieBackground(toQ(frame->movie())) : std::nullopt;
    QPointer<QWidget> cover = new Cover(program.mainWindow(), background.value_or(kFallback));
    whenStarted(program, kStartTimeoutMs,
                [cover](bool) { QTimer::singleShot(kSettleMs, [cover] { delete cover.data(); }); });
}

}  // namespace pv::qt
