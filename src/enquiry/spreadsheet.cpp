// The enquiry spreadsheet: the rows go on the clipboard as tab-separated lines, the shell opens a
// fresh copy of the template, and Timer4 pastes once its window shows the file's name.
#include "enquiry/enquiry.h"
#include "enquiry/handover.h"
#include "enquiry/message_text.h"
#include "mainwindow/app.h"

namespace pv::enquiry {

namespace {
constexpr long kSpreadsheetNotFoundFrame = 16;
}

void CreateSpread(App& app) {
    HandOver route = handOverOf(app);
    route.showPreparing(11);
    // The rows also go as a table: pasted as text, a spreadsheet reads a size such as "1/4" as a
    // date and a description beginning with "=" as a formula.
    const auto cells = spreadsheetCells(app.state);
    // The spreadsheet program opens a copy: a user who saves on closing would otherwise write the
    // rows into the installation's template, and every later enquiry would show them too.
    const std::string copy = app.ports.shell.freshCopy(app.state.AppDir + "/resources/krenq.xls");
    if (copy.empty()) {
        // Nothing to open; waiting would only paste into the window of an earlier copy.
        MoviePlayer& panel = *app.form1.PreExcelFlash;
        panel.GotoFrame(kSpreadsheetNotFoundFrame);
        panel.Play();
        return;
    }
    route.handOver(spreadsheetText(app.state), copy, *app.form1.Timer4, &cells);
}

}  // namespace pv::enquiry
