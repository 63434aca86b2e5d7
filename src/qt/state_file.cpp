#include "qt/state_file.h"

#include <QFile>
#include <QSaveFile>
#include <QTimer>
#include <nlohmann/json.hpp>

#include "headless/state_json.h"
#include "mainwindow/app.h"
#include "qt/program.h"
#include "qt/screen_audit.h"

namespace pv::qt {

namespace {

constexpr int kPollMs = 200;

nlohmann::json snapshot(DesktopProgram& program) {
    nlohmann::json out = headless::programSnapshot(program.app());
    // Where the screen and the program part ways; empty when they agree.
    out["audit"] = auditScreen(program);
    return out;
}

}  // namespace

void writeStateFileWhileRunning(DesktopProgram& program, const QString& file) {
    auto* timer = new QTimer(program.mainWindow());
    auto last = std::make_shared<std::string>();
    QObject::connect(timer, &QTimer::timeout, [&program, file, last] {
        std::string text = snapshot(program).dump(1);
        if (text == *last) return;
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly)) return;
        out.write(text.data(), static_cast<qint64>(text.size()));
        if (out.commit()) *last = std::move(text);
    });
    timer->start(kPollMs);
}

}  // namespace pv::qt
