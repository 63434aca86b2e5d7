#include "qt/escape_key.h"

#include <utility>

#include "mainwindow/app.h"
#include "platform/stacking.h"

namespace pv::qt {

namespace {

// The panels whose movie carries a Close button, and the command that button sends.
constexpr const char* kCloseCommand = "osm_hide";

bool closeFrontPanel(App& app) {
    Form1& f = app.form1;
    const std::pair<Control*, MoviePlayer*> closable[] = {
        {&f.AddPartBox, f.AddFlash.get()},   {&f.EnquiryBox, f.EnqFlash.get()},
        {&f.FeedBox, f.feedFlash.get()},     {&f.Picture1, f.flashy2.get()},
        {&f.pbxHistory, f.swfHistory.get()},
    };
    // Of several shown, the one in front: the panel the user looks at.
    const std::pair<Control*, MoviePlayer*>* front = nullptr;
    for (const auto& entry : closable) {
        if (!entry.first->shownOnScreen() || !entry.second || !entry.second->onFSCommand) continue;
        if (!front || stackedBeneath(*front->first, *entry.first)) front = &entry;
    }
    if (!front) return false;
    front->second->onFSCommand(kCloseCommand, "");
    return true;
}

}  // namespace

bool closeOnEscape(App& app, Window& window) {
    if (&window == &app.techAss.window()) {
        if (!app.techAss.loaded()) return false;
        app.techAss.close();
        return true;
    }
    if (&window == &app.form1.window) return closeFrontPanel(app);
    return false;
}

}  // namespace pv::qt
