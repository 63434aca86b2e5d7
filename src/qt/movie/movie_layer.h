#pragma once

// The movie players of one window, all in one web page beneath the window's native controls:
// one web view, one player element per player control, placed, stacked and clipped after the
// panels of the control model. The layer is the program's PlayerFactory.
//
// Use: create it with the window's top-level widget (the view becomes a child of it, deleted
// with the layer; keep it below the native controls and sized to the client area), hand it to
// the core as the player factory, and call panelChanged() whenever the model changes a control's
// visibility, geometry or z-order (a ControlMirror listener does). Player instances are made when
// their panel is first shown; players of hidden panels are suspended.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ports.h"
#include "qt/twips.h"

class QWebChannel;
class QWebEngineView;
class QWidget;

namespace pv::movie {

class PageBridge;
class WebPlayer;

class MovieLayer final : public QObject, public PlayerFactory {
    Q_OBJECT
  public:
    // What the program's options say; empty texts leave the choice to the layer.
    struct Settings {
        QString pageDir;    // the folder holding index.html and layer.js (see defaultPageDir())
        QString playerDir;  // the web movie player's folder (see ruffleScript())
        QString printPdf;   // a PDF file that printed forms go to at once, without the print dialog
    };
    MovieLayer(QWidget* window, qt::TwipScale scale, Settings settings = {});
    ~MovieLayer() override;
    MovieLayer(const MovieLayer&) = delete;
    MovieLayer& operator=(const MovieLayer&) = delete;

    // The page: the given folder when there is one, else "movie-page" beside the executable, else
    // the page folder of the source tree.
    static QString defaultPageDir(const QString& given = {});
    // The web movie player's script: ruffle/ in the page folder, else in playerDir when given,
    // else the source tree's node_modules (filled by `npm ci`). Empty when none is there.
    static QString ruffleScript(const QString& pageDir, const QString& playerDir);

    QWebEngineView* view() const;
    bool pageReady() const { return pageReady_; }
    // The named player has drawn the first frame of its current movie.
    bool showingMovie(const std::string& player) const;
    // Why nothing will show: the page is missing or failed to load (empty while all is well).
    const QString& pageError() const { return pageError_; }

    std::unique_ptr<MoviePlayer> createPlayer(const std::string& name, Control& panel) override;

    // A control's visibility, geometry or z-order changed: the players are placed again.
    void panelChanged(const Control& control);

    // Problems with movies and the page, newest last (also sent to the Qt log).
    const QStringList& warnings() const { return warnings_; }
    std::function<void(const QString&)> onWarning;

    // -- for WebPlayer
    void scheduleSync();
    void forget(WebPlayer& player);
    void focus(WebPlayer& player);

  signals:
    void pageLoaded(bool ok);
    void movieShown(const QString& player);

  private:
    struct PageSide {
        bool created = false;               // the page has an element for it
        int loadedGeneration = -1;          // the movie in that element
        bool scripted = false;              // that movie offers the host methods
        int unreadable = -1;                // the movie that could not be read, told once
        QString placed;                     // the last placement sent
        QHash<QString, QString> variables;  // set by the program in that movie (for printing)
    };

    void sync();
    void syncPlayer(WebPlayer& player, PageSide& side, int z);
    bool load(WebPlayer& player, PageSide& side);
    void warn(const QString& player, const QString& text);
    WebPlayer* find(const QString& name) const;
    void wireBridge();

    qt::TwipScale scale_;
    QString printPdf_;
    QPointer<QWebEngineView> view_;
    QWebChannel* channel_ = nullptr;
    PageBridge* bridge_ = nullptr;
    std::map<WebPlayer*, PageSide> players_;
    std::vector<WebPlayer*> order_;  // creation order
    bool pageReady_ = false;
    bool syncScheduled_ = false;
    bool printing_ = false;  // a form is on its way to the printer
    QString pageError_;
    QStringList warnings_;
};

}  // namespace pv::movie
