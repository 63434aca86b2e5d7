/*
 * Builds the desktop's two top-level windows, the control mirror and every service behind the
 * core's ports. The players are wrapped so the mirror learns of each panel with a movie, and the
 * Ports bundle is made last from references to all the rest. With real players a movie layer's web
 * view fills the main window beneath its other children and hears of panel changes through a
 * mirror listener; placeholder players skip that layer.
 */
#include "qt/desktop_platform.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWebEngineView>

#include "qt/movie/movie_layer.h"
#include "qt/placeholder_players.h"
#include "qt/text_conv.h"

namespace pv::qt {

namespace {

// Remembers which panels hold a player (their movie draws them), then lets the real factory
// make the player.
class RecordingPlayers final : public PlayerFactory {
  public:
    RecordingPlayers(ControlMirror& mirror, std::unique_ptr<PlayerFactory> inner)
        : mirror_(mirror), inner_(std::move(inner)) {}
    std::unique_ptr<MoviePlayer> createPlayer(const std::string& name, Control& panel) override {
        // Panels other than windows are marked as drawn by their movie; every player, on a window
        // or not, is noted by name with its panel.
        if (panel.kind() != ControlKind::Window) mirror_.markMoviePanel(panel);
        mirror_.notePlayer(name, panel);
        return inner_->createPlayer(name, panel);
    }

  private:
    ControlMirror& mirror_;
    std::unique_ptr<PlayerFactory> inner_;
};

// Keeps a child covering its window's client area.
class FillWindow final : public QObject {
  public:
    FillWindow(QWidget* window, QWidget* child) : window_(window), child_(child) {
        window_->installEventFilter(this);
        child_->setGeometry(window_->rect());
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false lets the resize reach the window as usual; the QPointer turns a deleted
        // child into a no-op.
        if (watched == window_ && event->type() == QEvent::Resize && child_)
            child_->setGeometry(window_->rect());
        return false;
    }

  private:
    QWidget* window_;
    QPointer<QWidget> child_;
};

// On Wayland the Technical Assistant is a transient of the main window: the compositor then keeps
// it with that window (a window's own position or stay-on-top means nothing there).
QWidget* techAssParent(QWidget* main) {
    // Elsewhere the assistant has no parent, so it is a separate top-level tool window.
    return QGuiApplication::platformName() == QLatin1String("wayland") ? main : nullptr;
}

double screenPixelsPerInch() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 pixels per inch is assumed for the twip scale.
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

}  // namespace

DesktopPlatform::DesktopPlatform(const DesktopOptions& options)
    : mainWindow_(std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint)),
      techAssWindow_(
          std::make_unique<QWidget>(techAssParent(mainWindow_.get()), Qt::Tool | Qt::WindowStaysOnTopHint)),
      mirror_(std::make_unique<ControlMirror>(TwipScale(screenPixelsPerInch()))) {
    // The frame movie draws the window's edge, title and buttons; the window has no frame.
    mainWindow_->setObjectName(QStringLiteral("Form1"));
    mainWindow_->setFocusPolicy(Qt::StrongFocus);
    techAssWindow_->setObjectName(QStringLiteral("TechAss"));
    techAssWindow_->setFocusPolicy(Qt::StrongFocus);
    mirror_->registerWindow("Form1", mainWindow_.get());
    mirror_->keepPlaced("Form1");  // centred on the screen, always; it has no title bar to drag
    mirror_->registerWindow("TechAss", techAssWindow_.get());

    QWidget* main = mainWindow_.get();
    std::unique_ptr<PlayerFactory> players;
    if (options.placeholderPlayers) {
        players = std::make_unique<PlaceholderPlayers>(*mirror_);
    } else {
        movie::MovieLayer::Settings settings;
        settings.pageDir = QString::fromStdString(options.moviePageDir);
        settings.playerDir = QString::fromStdString(options.moviePlayerDir);
        settings.printPdf = QString::fromStdString(options.printPdf);
        auto layer = std::make_unique<movie::MovieLayer>(main, mirror_->scale(), std::move(settings));
        // The raw pointer stays usable after ownership moves into RecordingPlayers below, since
        // players_ then owns the layer.
        movieLayer_ = layer.get();
        viewSizer_ = std::make_unique<FillWindow>(main, layer->view());
        layer->view()->lower();
        // The listener captures the layer, not this, and forwards only visibility, geometry and
        // stacking changes of a control.
        mirror_->addListener([layer = movieLayer_](const Control& control, ControlProperty property) {
            if (property == ControlProperty::Visible || property == ControlProperty::Geometry ||
                property == ControlProperty::ZOrder) {
                layer->panelChanged(control);
            }
        });
        players = std::move(layer);
    }
    players_ = std::make_unique<RecordingPlayers>(*mirror_, std::move(players));
    dialogs_ = std::make_unique<QtDialogs>([main] {
        // Boxes belong to the active window only when it is the main window or the assistant; any
        // other window, or none, falls back to the main one.
        QWidget* active = QApplication::activeWindow();
        return active && (active == main || active->objectName() == QLatin1String("TechAss")) ? active : main;
    });
    shell_ =
        options.opener ? std::make_unique<DesktopShell>(options.opener) : std::make_unique<DesktopShell>();
    mouse_ = std::make_unique<DesktopMouseHook>(main);
    environment_ = std::make_unique<QtEnvironment>(options.lockFile);
    modalKeeper_ = std::make_unique<ModalKeeper>(
        [this](QWidget* box) { windows_.bringOwnWindowToFront(fromQ(box->windowTitle())); });
    // Ports holds references, so each member it names must outlive it; declared last, it is
    // destroyed first.
    ports_ = std::make_unique<Ports>(Ports{*players_, timers_, *mirror_, *dialogs_, clipboard_, *shell_,
                                           windows_, *mouse_, *environment_, loop_});
}

DesktopPlatform::~DesktopPlatform() {
    // Runs before any member is destroyed, while the windows and the movie layer still exist.
    mirror_->detach();
}

}  // namespace pv::qt
