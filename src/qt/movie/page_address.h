#pragma once

// Where the movie page is and how a web view opens it: shared by the layer of a window and the
// trace tool, so that both play movies in the same page with the same player.

#include <QString>
#include <QUrl>

class QWebEnginePage;

namespace pv::movie {

struct PageAddress {
    QUrl url;
    QString error;  // why the page cannot open: what is missing where (empty when it can)
};

// pageDir: the folder holding index.html and layer.js; playerDir: the web movie player's folder
// when the page has none (may be empty). query: more page parameters ("name=value&..."), appended
// to the ones every page gets.
PageAddress moviePageAddress(const QString& pageDir, const QString& playerDir, const QString& query = {});

// What the players need from the browser: local movies may load the files beside them, sound
// plays without a click, nothing scrolls.
void configureMoviePage(QWebEnginePage& page);

}  // namespace pv::movie
