#pragma once

// The desktop program: its platform, the core on top of it, and the start-up that joins them.

#include <memory>
#include <string>

#include "qt/desktop_platform.h"
#include "wiring/startup.h"

namespace pv {
class App;
}

namespace pv::qt {

class DesktopProgram {
  public:
    explicit DesktopProgram(const DesktopOptions& options = {});
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // Reads the installation, loads the main window and shows it.
    StartResult start(const std::string& installDir);

    App& app() { return *app_; }
    DesktopPlatform& platform() { return platform_; }
    QWidget* mainWindow() const { return platform_.mainWindow(); }
    QWidget* techAssWindow() const { return platform_.techAssWindow(); }
    bool ended() const;
    // Ends the program as its Quit button does.
    void quit();

  private:
    DesktopPlatform platform_;
    std::unique_ptr<App> app_;
};

}  // namespace pv::qt
