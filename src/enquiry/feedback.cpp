// The feedback form: its e-mail goes the enquiry's road with Timer5, its print through the
// feedprint movie.
#include "enquiry/feedback.h"

#include <optional>

#include "enquiry/enquiry.h"
#include "enquiry/handover.h"
#include "enquiry/message_text.h"
#include "enquiry/outputs.h"
#include "enquiry/print_movie.h"
#include "mainwindow/app.h"
#include "platform/number_text.h"

namespace pv::enquiry {

// Only references are kept. The two pointers are the options: index 0 is chosen for a positive
// count and index 1 for zero.
CopiesBox::CopiesBox(Control& txtQty, const std::array<Control*, 2>& optCopy1, Environment& environment)
    : txtQty_(txtQty), optCopy1_(optCopy1), environment_(environment) {}

// The user's number settings are read on each call. No value comes back when the box's text does
// not parse.
std::optional<double> CopiesBox::copiesValue() const {
    return parseNumber(txtQty_.text(), environment_.userSettings().numbers);
}

void CopiesBox::chooseOption(int index) {
    optCopy1_[static_cast<std::size_t>(index)]->setValue(1);
}

bool CopiesBox::optionChosen(int index) const {
    return optCopy1_[static_cast<std::size_t>(index)]->value() != 0;
}

bool CopiesBox::copiesOrdered() const {
    const std::optional<double> copies = copiesValue();
    return copies && *copies > 0;
}

// Keeps backspace (8), minus (45) and the digits 0 to 9 (48 to 57). Any other key is swallowed by
// setting it to 0.
void txtQty_KeyPress(int& keyAscii) {
    const bool backspace = keyAscii == 8;
    const bool minus = keyAscii == 45;
    const bool digit = keyAscii >= 48 && keyAscii <= 57;
    if (!backspace && !minus && !digit) keyAscii = 0;
}

// Text that does not parse becomes "1". A value above 0 selects option 0 unless it is already
// chosen, and exactly 0 selects option 1. A negative value such as -3 matches neither test, so the
// options stay as they were.
void CopiesBox::txtQty_Change() {
    Control& box = txtQty_;
    if (!box.text().empty() && !copiesValue()) box.setText("1");
    if (const auto copies = copiesValue(); copies && *copies > 0 && !optionChosen(0)) chooseOption(0);
    if (const auto copies = copiesValue(); copies && *copies == 0) chooseOption(1);
}

// Option 0 ensures at least one copy: an empty box, or a value below 1 such as 0.5, becomes "1",
// and the focus moves to the box. Option 1 writes "0".
void CopiesBox::optCopy1_Click(int index) {
    Control& box = txtQty_;
    if (index == 0) {
        if (box.text().empty()) box.setText("1");
        if (const auto copies = copiesValue(); copies && *copies < 1) box.setText("1");
        box.setFocus();
    } else if (index == 1) {
        box.setText("0");
    }
}

CopiesBox copiesBoxOf(App& app) {
    return CopiesBox(app.form1.txtQty, app.form1.optCopy1, app.ports.environment);
}

// Frame 36 is the feedback's preparing frame. The copies sentence goes in the body only when
// copiesOrdered, and Timer5 waits for the mail window.
void EnquiryOutputs::CreateEmailFeedback() {
    route_.showPreparing(36);
    const FeedbackInput input{controls_.txtFeed1.text(), controls_.txtFeed2.text(), controls_.txtQty.text(),
                              copies_.copiesOrdered()};
    const std::string body = feedbackEmailText(user_, installation_, input);
    route_.handOver(body, mailtoAddress(installation_.EnquiryMailAddress, kFeedbackSubject, body),
                    controls_.Timer5);
}

// Line feeds are stripped before each SetVariable, but carriage returns stay. printqtyx is set
// only when the box holds a number above 0.
void EnquiryOutputs::CreateFeed() {
    MoviePlayer& print = controls_.FlashPrint;
    setPrintHeader(print, enquiry_, installation_, user_, environment_);
    print.SetVariable("viewsx", withoutLineFeeds(controls_.txtFeed1.text()));
    print.SetVariable("productsx", withoutLineFeeds(controls_.txtFeed2.text()));
    if (copies_.copiesOrdered()) print.SetVariable("printqtyx", printedCopiesText(controls_.txtQty.text()));
}

void feedFlash_FSCommand(App& app, const std::string& command, const std::string&) {
    Form1& f = app.form1;
    if (command == "osm_hide") {
        f.FeedBox.setVisible(false);
        f.EnqShadow.setVisible(false);
        f.PreExcelBox.setVisible(false);
    } else if (command == "osm_preemail") {
        f.PreExcelFlash->GotoFrame(31);
        f.PreExcelFlash->Play();
        f.PreExcelBox.setVisible(true);
    } else if (command == "osm_print") {
        // Loading comes before CreateFeed so the variables reach the feedprint movie, which then
        // plays. osm_preemail instead opens the confirmation at frame 31.
        loadPrintMovie(*app.form1.FlashPrint, app.state, "feedprint");
        CreateFeed(app);
        f.FlashPrint->Play();
    }
}

}  // namespace pv::enquiry
