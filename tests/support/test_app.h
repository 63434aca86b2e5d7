#pragma once

// A whole program on the headless back end, for tests that drive it as the movies and the user
// would.
//
//   TestApp t;
//   ASSERT_EQ(t.start(PV_DEMO_DIR).status, StartStatus::Shown);
//   t.log().clear();                      // start-up's own effects are logged too
//   t.fs("flashy", "osm_load", "3");      // a movie's command
//   t.advance(10);                        // let timers tick

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "headless/headless_platform.h"
#include "mainwindow/app.h"
#include "wiring/startup.h"
#include "wiring/wiring.h"

namespace pv::testing {

struct StartOptions {
    int screenWidth = 800;  // pixels
    int screenHeight = 600;
    int pixelsPerInch = 96;
    std::optional<CalendarDate> today;  // the platform's fixed date when not given
    bool otherCopyRunning = false;
    std::optional<UserSettings> settings;  // English (UK) when not given
};

struct TestApp {
    headless::HeadlessPlatform platform;
    std::unique_ptr<App> app;

    TestApp() {
        app = std::make_unique<App>(platform.ports());
        wireMainWindow(*app);
    }

    // Runs start-up on an installation folder, as the program does when it starts.
    StartResult start(const std::string& installDir, const StartOptions& options = {}) {
        platform.screenMetrics =
            ScreenMetrics{options.screenWidth, options.screenHeight, options.pixelsPerInch};
        if (options.today) platform.todayDate = *options.today;
        if (options.settings) platform.settings = *options.settings;
        platform.otherCopyRunning = options.otherCopyRunning;
        StartResult result = Main(*app, installDir);
        platform.helpFile = app->helpFile;
        return result;
    }

    App& operator*() { return *app; }
    App* operator->() { return app.get(); }
    Form1& form() { return app->form1; }
    AppState& state() { return app->state; }
    headless::EventLog& log() { return platform.log(); }
    headless::HeadlessPlayer& player(const std::string& name) { return *platform.player(name); }
    void advance(long long ms) { platform.clock().advance(ms); }

    // A control of the main window or of the Technical Assistant by name ("PBox(3)" style for
    // arrays); fails the test when there is none.
    Control& control(const std::string& name) {
        Control* found = app->form1.window.find(name);
        if (!found) found = app->techAss.window().find(name);
        if (!found) throw std::invalid_argument("no control named " + name);
        return *found;
    }

    // A movie sends a command to the host.
    void fs(const std::string& playerName, const std::string& command, const std::string& args = "") {
        headless::HeadlessPlayer* p = platform.player(playerName);
        if (!p) throw std::invalid_argument("no player named " + playerName);
        if (p->onFSCommand) p->onFSCommand(command, args);
    }

    // A player's calls logged so far, written "Op(arg, arg)": "Movie(/x/resources/back.swf)",
    // "GotoFrame(5)", "Play()", "TSetProperty(backbut, 7, 0)". Numbers in twips keep their
    // decimals only when they have some.
    std::vector<std::string> calls(const std::string& playerName) const {
        std::vector<std::string> out;
        for (const headless::Event& e : platform.log().events()) {
            if (e.kind != "player" || e.data.value("name", "") != playerName) continue;
            out.push_back(describeCall(e.data));
        }
        return out;
    }
    static std::string describeCall(const nlohmann::json& data) {
        std::string text = data.value("op", "") + "(";
        bool first = true;
        for (const nlohmann::json& arg : data.value("args", nlohmann::json::array())) {
            if (!first) text += ", ";
            first = false;
            if (arg.is_string()) {
                text += arg.get<std::string>();
            } else if (arg.is_number_float() &&
                       arg.get<double>() == static_cast<long long>(arg.get<double>())) {
                text += std::to_string(static_cast<long long>(arg.get<double>()));
            } else {
                text += arg.dump();
            }
        }
        return text + ")";
    }

    // The events of one kind logged so far.
    std::vector<headless::Event> events(const std::string& kind) const { return platform.log().ofKind(kind); }
};

}  // namespace pv::testing
