// The enquiry spreadsheet: the rows go on the clipboard as tab-separated lines, the shell opens
// the template, and Timer4 pastes once its window shows the file's name.
#include "enquiry/enquiry.h"
#include "enquiry/handover.h"
#include "enquiry/message_text.h"
#include "mainwindow/app.h"

namespace pv::enquiry {

void CreateSpread(App& app) {
    showPreparing(app, 11);
    // The rows also go as a table: pasted as text, a spreadsheet reads a size such as "1/4" as a
    // date and a description beginning with "=" as a formula.
    const auto cells = spreadsheetCells(app.state);
    handOver(app, spreadsheetText(app.state), app.state.AppDir + "/resources/krenq.xls", *app.form1.Timer4,
             &cells);
}

}  // namespace pv::enquiry
