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
    App& app = program.app();
    nlohmann::json out;
    nlohmann::json& state = out["state"];
    for (const std::string& name : headless::stateNames()) {
        if (auto value = headless::stateValue(app.state, app.techAss.state(), name)) state[name] = *value;
    }
    nlohmann::json& players = out["players"];
    for (const MoviePlayer* player : app.form1.players()) {
        players[player->name()] = {{"movie", player->movie()}, {"frame", player->CurrentFrame()}};
    }
    Form1& form = app.form1;
    const std::vector<std::pair<const char*, const Control*>> panels = {
        {"Picture1", &form.Picture1},     {"tradebox", &form.tradebox}, {"pbxHistory", &form.pbxHistory},
        {"EnquiryBox", &form.EnquiryBox}, {"FeedBox", &form.FeedBox},   {"PreExcelBox", &form.PreExcelBox},
        {"AddPartBox", &form.AddPartBox}, {"NoFind", &form.NoFind},
    };
    for (const auto& [name, control] : panels) out["shown"][name] = control->shownOnScreen();
    out["List1"] = form.List1.items();
    out["List2"] = form.List2.items();
    out["techAssLoaded"] = app.techAss.loaded();
    out["Readout"] = app.techAss.calculator().Readout;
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
