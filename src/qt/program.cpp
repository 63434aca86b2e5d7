#include "qt/program.h"

#include <QCoreApplication>

#include "commands/navigation.h"
#include "mainwindow/app.h"
#include "qt/escape_key.h"
#include "qt/start_cover.h"
#include "wiring/form_load.h"
#include "wiring/wiring.h"

namespace pv::qt {

DesktopProgram::DesktopProgram(const DesktopOptions& options)
    : platform_(options), app_(std::make_unique<App>(platform_.ports())) {
    wireMainWindow(*app_);
    ControlMirror& mirror = platform_.mirror();
    mirror.setFocusScope(&app_->focus);
    mirror.mirrorAll(app_->form1.window);
    mirror.mirrorAll(app_->techAss.window());

    App* app = app_.get();
    mirror.onWindowKey = [app, this](Window& window, int qtKey) {
        if (qtKey == Qt::Key_Escape) return closeOnEscape(*app, window);
        // F1 in the main window opens the installation's help file.
        if (&window != &app->form1.window || qtKey != Qt::Key_F1) return false;
        if (!app->helpFile.empty()) platform_.shell().open(app->helpFile, "", 1);
        return true;
    };
    mirror.onCloseRequest = [app](Window& window) {
        if (&window == &app->techAss.window()) {
            app->techAss.close();
            return false;  // the model hides it
        }
        if (&window == &app->form1.window) {
            Form_Unload(*app);
            QCoreApplication::quit();
        }
        return true;
    };
}

DesktopProgram::~DesktopProgram() {
    platform_.mirror().detach();
    app_.reset();
}

StartResult DesktopProgram::start(const std::string& installDir) {
    StartResult result = Main(*app_, installDir);
    if (result.status == StartStatus::Shown && !ended()) {
        coverUntilStarted(*this);
        // As on any desktop, a window that opens gives the focus to its first control: the page.
        mainWindow()->setFocus(Qt::ActiveWindowFocusReason);
        mainWindow()->activateWindow();
        if (app_->form1.MainFlash) app_->focusPlayer(*app_->form1.MainFlash);
    }
    return result;
}

void DesktopProgram::quit() {
    commands::osmQuit(*app_);
}

bool DesktopProgram::ended() const {
    return app_->ended || platform_.loop().ended();
}

}  // namespace pv::qt
