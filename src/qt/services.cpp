#include "qt/services.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QThread>
#include <QWidget>

#include "qt/text_conv.h"

namespace pv::qt {

void QtClipboard::clear() {
    QGuiApplication::clipboard()->clear();
}

void QtClipboard::setText(const std::string& text) {
    QGuiApplication::clipboard()->setText(toQ(text));
}

void QtClipboard::setTextAndTable(const std::string& text,
                                  const std::vector<std::vector<std::string>>& cells) {
    auto* data = new QMimeData;
    data->setText(toQ(text));
    data->setHtml(htmlTable(cells));
    QGuiApplication::clipboard()->setMimeData(data);
}

QString htmlTable(const std::vector<std::vector<std::string>>& cells) {
    // "sdnum" with the format "@" is text for one spreadsheet program, "mso-number-format" for
    // others; both are ignored by the rest.
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table>\n");
    for (const auto& row : cells) {
        html += QStringLiteral("<tr>");
        for (const std::string& cell : row) {
            html += QStringLiteral("<td sdnum=\"1033;0;@\" style=\"mso-number-format:'\\@'\">") +
                    toQ(cell).toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table></body></html>\n");
    return html;
}

QUrl shellUrl(const std::string& target) {
    const QString text = toQ(target).trimmed();
    if (text.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) {
        // The address is written for a shell that takes it as it stands; only its blanks need
        // encoding here.
        QString encoded = text;
        encoded.replace(QLatin1Char(' '), QStringLiteral("%20"));
        return QUrl::fromEncoded(encoded.toUtf8(), QUrl::TolerantMode);
    }
    if (text.startsWith(QLatin1Char('/'))) return QUrl::fromLocalFile(text);
    // A scheme is letters, digits, "+" and "-" before a colon; a dot before the colon means a
    // host name with a port ("www.example:8080").
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+-]*:"));
    if (scheme.match(text).hasMatch()) return QUrl(text, QUrl::TolerantMode);
    return QUrl(QStringLiteral("http://") + text, QUrl::TolerantMode);
}

DesktopShell::DesktopShell() : opener_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

bool DesktopShell::open(const std::string& target, const std::string&, int) {
    // The verb is always the default action and the show mode is the opened program's to choose.
    if (target.empty()) return false;
    const QUrl url = shellUrl(target);
    return url.isValid() && opener_(url);
}

std::string DesktopShell::freshCopy(const std::string& file) {
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/partvane-XXXXXX"));
    if (!folder->isValid()) return {};
    const QString original = toQ(file);
    const QString copy = folder->filePath(QFileInfo(original).fileName());
    if (!QFile::copy(original, copy)) return {};
    // An installed original is read-only, and so would be its copy: the user could not save it.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    copyFolders_.push_back(std::move(folder));
    return fromQ(copy);
}

void QtEventLoop::doEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventLoop::sleep(int milliseconds) {
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void QtEventLoop::endProgram() {
    if (ended_) return;
    ended_ = true;
    // At once: no close handler runs, the windows go now and every event loop stops.
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    // Before the event loop runs (a second copy turned away at start) there is nothing to stop:
    // the caller sees ended() and returns.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

}  // namespace pv::qt
