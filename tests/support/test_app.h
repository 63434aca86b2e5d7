#pragma once

// A whole program on the headless back end, for tests that drive it as the movies and the user
// would.

#include <memory>

#include "headless/headless_platform.h"
#include "mainwindow/app.h"

namespace pv::testing {

struct TestApp {
    headless::HeadlessPlatform platform;
    std::unique_ptr<App> app;

    TestApp() { app = std::make_unique<App>(platform.ports()); }

    App& operator*() { return *app; }
    App* operator->() { return app.get(); }
    Form1& form() { return app->form1; }
    AppState& state() { return app->state; }
    headless::EventLog& log() { return platform.log(); }
    headless::HeadlessPlayer& player(const std::string& name) { return *platform.player(name); }
    void advance(long long ms) { platform.clock().advance(ms); }
};

}  // namespace pv::testing
