// The compatibility suite's player: plays many movies in one page, one after another, on the
// trace tool's virtual clock. One request per line on standard input, "FRAMES plain|layer PATH";
// one JSON line per request on standard output:
//   {"path": ..., "plain": bool, "frames": N, "events": [[frame, "trace", text] |
//    [frame, "command", word, args], ...], "error": text}

#include <unistd.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <iostream>
#include <string>

#include "qt/movie/movie_layer.h"
#include "qt/movie/movie_tracer.h"

namespace {

using pv::movie::MovieTracer;

QJsonObject runOne(MovieTracer& tracer, const std::string& line) {
    QJsonObject out;
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (second == std::string::npos) {
        out[QStringLiteral("error")] =
            QStringLiteral("expected FRAMES plain|layer PATH, got: ") + QString::fromStdString(line);
        return out;
    }
    MovieTracer::Request request;
    request.frames = std::atoi(line.substr(0, first).c_str());
    request.plain = line.substr(first + 1, second - first - 1) == "plain";
    request.path = QString::fromStdString(line.substr(second + 1));
    request.timeoutMs = 30000;
    const MovieTracer::Run run = tracer.trace(request);
    QJsonArray events;
    for (const MovieTracer::Event& event : run.events) {
        QJsonArray e{event.frame, event.command ? QStringLiteral("command") : QStringLiteral("trace"),
                     event.text};
        if (event.command) e.append(event.args);
        events.append(e);
    }
    out[QStringLiteral("path")] = request.path;
    out[QStringLiteral("plain")] = request.plain;
    out[QStringLiteral("frames")] = run.frames;
    out[QStringLiteral("events")] = events;
    if (!run.error.isEmpty()) out[QStringLiteral("error")] = run.error;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
    QApplication application(argc, argv);
    // The movie page and the web movie player, as partvane takes them: --movie-page DIR and
    // --movie-player DIR; a build finds both in the source tree without them.
    QString pageDir;
    QString playerDir;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); i += 2) {
        if (i + 1 == args.size()) {
            std::cerr << "trace_movies: " << args[i].toStdString() << " needs a folder\n";
            return 2;
        }
        if (args[i] == QLatin1String("--movie-page")) {
            pageDir = args[i + 1];
        } else if (args[i] == QLatin1String("--movie-player")) {
            playerDir = args[i + 1];
        } else {
            std::cerr << "trace_movies: unknown option " << args[i].toStdString() << "\n";
            return 2;
        }
    }
    MovieTracer tracer(pv::movie::MovieLayer::defaultPageDir(pageDir), playerDir);
    if (!tracer.open()) {
        std::cerr << "trace_movies: " << tracer.error().toStdString() << "\n";
        return 1;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        std::cout << QJsonDocument(runOne(tracer, line)).toJson(QJsonDocument::Compact).toStdString()
                  << std::endl;
    }
    return 0;
}
