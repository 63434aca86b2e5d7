#include "qt/movie/page_address.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QtGlobal>

#include "qt/movie/movie_layer.h"

namespace pv::movie {

// Builds the file URL of the page's index.html, with the player script's address and any further
// parameters in its query. When index.html or the player script cannot be found, it returns an
// error naming the missing file instead. configureMoviePage sets the browser options the players
// rely on.
PageAddress moviePageAddress(const QString& pageDir, const QString& playerDir, const QString& query) {
    PageAddress address;
    const QString index = QDir(pageDir).filePath(QStringLiteral("index.html"));
    if (!QFileInfo::exists(index)) {
        address.error =
            index + QStringLiteral(": the movie page is missing (expected index.html and layer.js)");
        return address;
    }
    const QString ruffle = MovieLayer::ruffleScript(pageDir, playerDir);
    if (ruffle.isEmpty()) {
        address.error = QDir(pageDir).filePath(QStringLiteral("ruffle/ruffle.js")) +
                        QStringLiteral(
                            ": the web movie player is missing; run `npm ci` at the repository root or "
                            "copy node_modules/@ruffle-rs/ruffle there");
        return address;
    }
    address.url = QUrl::fromLocalFile(index);
    // The script's own file URL is percent-encoded so that its ':' and '/' characters stay inside
    // the one parameter value.
    QString parameters = QStringLiteral("ruffle=") +
                         QString::fromLatin1(QUrl::toPercentEncoding(QUrl::fromLocalFile(ruffle).toString()));
    // Without a graphics card every player would first try, and fail, to draw with WebGL.
    if (qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--disable-gpu")))
        parameters += QStringLiteral("&renderer=canvas");
    // The caller's parameters come last, e.g. "ruffle=...&clock=virtual" for the trace tool.
    if (!query.isEmpty()) parameters += QLatin1Char('&') + query;
    address.url.setQuery(parameters);
    return address;
}

void configureMoviePage(QWebEnginePage& page) {
    // Parts of the page without player elements are drawn transparent rather than filled.
    page.setBackgroundColor(Qt::transparent);
    QWebEngineSettings* settings = page.settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
}

}  // namespace pv::movie
