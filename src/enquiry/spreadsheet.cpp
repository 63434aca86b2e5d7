// The enquiry spreadsheet: the rows go on the clipboard as tab-separated lines, the shell opens a
// fresh copy of the template, and Timer4 pastes once its window shows the file's name.
#include "enquiry/message_text.h"
#include "enquiry/outputs.h"

namespace pv::enquiry {

namespace {
constexpr long kSpreadsheetNotFoundFrame = 16;
}

void EnquiryOutputs::CreateSpread() {
    route_.showPreparing(11);
    // The rows also go as a table: pasted as text, a spreadsheet reads a size such as "1/4" as a
    // date and a description beginning with "=" as a formula.
    const auto cells = spreadsheetCells(enquiry_);
    // The spreadsheet program opens a copy: a user who saves on closing would otherwise write the
    // rows into the installation's template, and every later enquiry would show them too.
    const std::string copy = shell_.freshCopy(installation_.AppDir + "/resources/krenq.xls");
    if (copy.empty()) {
        // Nothing to open; waiting would only paste into the window of an earlier copy.
        controls_.PreExcelFlash.GotoFrame(kSpreadsheetNotFoundFrame);
        controls_.PreExcelFlash.Play();
        return;
    }
    route_.handOver(spreadsheetText(enquiry_), copy, controls_.Timer4, &cells);
}

}  // namespace pv::enquiry
