#pragma once

// Every port of the core on the desktop: the two top-level windows, the control mirror, the
// players, and the desktop's services.

#include <QWidget>
#include <memory>
#include <string>

#include "check/command_line.h"
#include "platform/ports.h"
#include "qt/dialogs.h"
#include "qt/environment.h"
#include "qt/mirror.h"
#include "qt/modal_keeper.h"
#include "qt/mouse_hook.h"
#include "qt/other_windows.h"
#include "qt/services.h"
#include "qt/timers.h"

namespace pv::movie {
class MovieLayer;
}

namespace pv::qt {

// The options of the command line, and what only a test in the same process can hand over.
struct DesktopOptions : cli::DesktopOptions {
    std::string lockFile;         // empty: the user's runtime folder
    DesktopShell::Opener opener;  // empty: the desktop's own
};

class DesktopPlatform {
  public:
    explicit DesktopPlatform(const DesktopOptions& options = {});
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    Ports& ports() { return *ports_; }
    ControlMirror& mirror() { return *mirror_; }
    QtEventLoop& loop() { return loop_; }
    const QtEventLoop& loop() const { return loop_; }
    Shell& shell() { return *shell_; }
    QWidget* mainWindow() const { return mainWindow_.get(); }
    QWidget* techAssWindow() const { return techAssWindow_.get(); }
    // The players' web page; nullptr with placeholder players.
    movie::MovieLayer* movieLayer() const { return movieLayer_; }

  private:
    std::unique_ptr<QWidget> mainWindow_;
    std::unique_ptr<QWidget> techAssWindow_;
    std::unique_ptr<ControlMirror> mirror_;
    std::unique_ptr<PlayerFactory> players_;
    movie::MovieLayer* movieLayer_ = nullptr;
    std::unique_ptr<QObject> viewSizer_;
    QtTimers timers_;
    std::unique_ptr<QtDialogs> dialogs_;
    QtClipboard clipboard_;
    std::unique_ptr<DesktopShell> shell_;
    DesktopWindows windows_;
    std::unique_ptr<DesktopMouseHook> mouse_;
    std::unique_ptr<QtEnvironment> environment_;
    QtEventLoop loop_;
    std::unique_ptr<ModalKeeper> modalKeeper_;
    std::unique_ptr<Ports> ports_;
};

}  // namespace pv::qt
