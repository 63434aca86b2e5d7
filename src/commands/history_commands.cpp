#include <limits>
#include <string>

#include "commands/history.h"
#include "commands/navigation.h"
#include "commands/page_support.h"
#include "enquiry/enquiry.h"
#include "mainwindow/app.h"

namespace pv::commands {

History historyOf(App& app) {
    return History(app.state, app.state, app.form1.List2, *app.form1.flashy,
                   [&app](int record, int frame) { loadhistory(app, record, frame); });
}

void wireHistory(App& app) {
    app.form1.List2.onClick = [&app] { historyOf(app).List2_Click(); };
}

void material(App& app, const std::string& args) {
    AppState& s = app.state;
    if (!args.empty()) {
        // Without a comma the whole text is the material.
        const std::size_t comma = args.find(',');
        s.CurrentMaterial = args.substr(0, comma);
        s.CurrentFinish = comma == std::string::npos ? std::string() : args.substr(comma + 1);
    }
    if (s.HistoryNavigating) {
        s.HistoryNavigating = false;
    } else {
        // A frame far outside any movie is not recorded; taking 2 from it must not overflow.
        const long current = app.form1.MainFlash->CurrentFrame();
        const long frame = current < std::numeric_limits<long>::min() + 2 ? current : current - 2;
        AddHistory(app, std::to_string(s.SheetRecord), std::to_string(frame), s.CurrentMaterial);
    }
    enquiry::AddEnq(app);
    if (s.PrintTogglePending) {
        s.PrintTogglePending = false;
        app.form1.PTester->setEnabled(true);
    }
}

void AddHistory(App& app, const std::string& record, const std::string& frame,
                const std::string& materialText) {
    historyOf(app).AddHistory(record, frame, materialText);
}

void loadhistory(App& app, int record, int frame) {
    AppState& s = app.state;
    Form1& f = app.form1;
    if (!isCatalogueRecord(s, record)) return;
    prepareSheet(app, record);
    f.botflash->GotoFrame(s.PendingBarFrame);
    f.botflash->Play();
    f.flashy->GotoFrame(catalogueFrame(s, record, 2));
    f.flashy->Play();
    enquiry::AddEnq(app);
    f.FeedBox.setVisible(false);
    f.EnquiryBox.setVisible(false);
    f.EnqShadow.setVisible(false);
    s.PendingMainFrame = frame;
    f.Timer2->setEnabled(true);
    if (f.Picture1.visible()) f.TextInputBox.setFocus();
}

void osmBack(App& app) {
    historyOf(app).osmBack();
}

void osmForward(App& app) {
    historyOf(app).osmForward();
}

void osmHistory(App& app) {
    Form1& f = app.form1;
    app.state.MaterialPanelOpen = false;
    f.ListShadow.setVisible(true);
    f.ListShadow.bringToFront();
    f.pbxHistory.setVisible(true);
    f.pbxHistory.bringToFront();
}

void swfHistory_FSCommand(App& app, const std::string& command, const std::string&) {
    if (command != "osm_hide") return;
    app.form1.ListShadow.setVisible(false);
    app.form1.pbxHistory.setVisible(false);
}

}  // namespace pv::commands
