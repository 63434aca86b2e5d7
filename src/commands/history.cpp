#include <limits>
#include <string>

#include "commands/arguments.h"
#include "commands/navigation.h"
#include "commands/page_support.h"
#include "enquiry/enquiry.h"
#include "mainwindow/app.h"

namespace pv::commands {

namespace {

void setClip(App& app, const char* clip, bool visible) {
    app.form1.flashy->TSetProperty(clip, 7, visible ? "1" : "0");
}

// Entries past the one on show are dropped; a history that has grown past 990 entries starts
// again, so the tables never overflow.
void recordPage(App& app, int record, int frame, const std::string& materialText) {
    AppState& s = app.state;
    if (!isCatalogueRecord(s, record)) return;
    if (s.HistCount > 990) {
        s.HistCount = 0;
        s.HistPos = 0;
    }
    setClip(app, "forwardbut", false);
    s.HistCount = s.HistPos + 1;
    s.HistRecord[s.HistCount] = record;
    s.HistFrame[s.HistCount] = frame;
    s.HistMaterial[s.HistCount] = materialText;

    Control& list = app.form1.List2;
    list.clear();
    for (int entry = 1; entry <= s.HistCount; ++entry) {
        list.addItem(s.CatRecords[s.HistRecord[entry]][7] + " - " + s.HistMaterial[entry]);
    }
    if (s.HistCount > 1) {
        setClip(app, "backbut", true);
        setClip(app, "historybut", true);
    }
    s.HistPos = s.HistCount;
}

void showHistoryEntry(App& app) {
    loadhistory(app, app.state.HistRecord[app.state.HistPos], app.state.HistFrame[app.state.HistPos]);
}

void List2_Click(App& app) {
    AppState& s = app.state;
    const int index = app.form1.List2.listIndex();
    if (index < 0 || index >= s.HistCount) return;
    s.HistoryNavigating = true;
    s.HistPos = index + 1;
    setClip(app, "forwardbut", s.HistPos < s.HistCount);
    setClip(app, "backbut", s.HistPos != 1);
    showHistoryEntry(app);
}

}  // namespace

void wireHistory(App& app) {
    app.form1.List2.onClick = [&app] { List2_Click(app); };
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
    const std::optional<int> recordNumber = parseWholeNumber(record);
    const std::optional<int> frameNumber = parseWholeNumber(frame);
    if (!recordNumber || !frameNumber) return;
    recordPage(app, *recordNumber, *frameNumber, materialText);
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
    AppState& s = app.state;
    if (s.HistPos <= 1) return;
    s.HistoryNavigating = true;
    if (s.HistPos == 2) setClip(app, "backbut", false);
    setClip(app, "forwardbut", true);
    --s.HistPos;
    showHistoryEntry(app);
}

void osmForward(App& app) {
    AppState& s = app.state;
    s.HistoryNavigating = true;
    if (s.HistPos < s.HistCount) {
        setClip(app, "backbut", true);
        ++s.HistPos;
        showHistoryEntry(app);
    }
    if (s.HistPos == s.HistCount) setClip(app, "forwardbut", false);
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
