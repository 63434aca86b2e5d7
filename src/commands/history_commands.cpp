/*
 * Ties the page history to the App: each call builds a fresh History over app.state, List2 and the
 * flashy player, whose entries open through the sheets' loadhistory, and hands the call on.
 * Nothing is lost between calls, because every position and entry lives in app.state.
 */
#include <string>

#include "commands/history.h"
#include "commands/navigation.h"
#include "commands/sheets.h"
#include "mainwindow/app.h"

namespace pv::commands {

History historyOf(App& app) {
    return History(app.state, app.state, app.form1.List2, *app.form1.flashy,
                   [&app](int record, int frame) { sheetsOf(app).loadhistory(record, frame); });
}

void wireHistory(App& app) {
    app.form1.List2.onClick = [&app] { historyOf(app).List2_Click(); };
}

void material(App& app, const std::string& args) {
    History history = historyOf(app);
    sheetsOf(app).material(args, history);
}

void AddHistory(App& app, const std::string& record, const std::string& frame,
                const std::string& materialText) {
    historyOf(app).AddHistory(record, frame, materialText);
}

void loadhistory(App& app, int record, int frame) {
    sheetsOf(app).loadhistory(record, frame);
}

void osmBack(App& app) {
    historyOf(app).osmBack();
}

void osmForward(App& app) {
    historyOf(app).osmForward();
}

// The shadow comes to the front first and the panel after it, so the panel ends up above its
// shadow.
void osmHistory(PageState& page, Control& ListShadow, Control& pbxHistory) {
    page.MaterialPanelOpen = false;
    ListShadow.setVisible(true);
    ListShadow.bringToFront();
    pbxHistory.setVisible(true);
    pbxHistory.bringToFront();
}

void swfHistory_FSCommand(App& app, const std::string& command, const std::string&) {
    // Only osm_hide is acted on.
    if (command != "osm_hide") return;
    app.form1.ListShadow.setVisible(false);
    app.form1.pbxHistory.setVisible(false);
}

}  // namespace pv::commands
