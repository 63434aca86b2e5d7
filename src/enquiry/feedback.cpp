// The feedback form: its e-mail goes the enquiry's road with Timer5, its print through the
// feedprint movie.
#include "enquiry/feedback.h"

#include <optional>

#include "enquiry/enquiry.h"
#include "enquiry/handover.h"
#include "enquiry/message_text.h"
#include "enquiry/print_movie.h"
#include "mainwindow/app.h"
#include "platform/number_text.h"

namespace pv::enquiry {

namespace {

std::optional<double> copiesValue(App& app) {
    return parseNumber(app.form1.txtQty.text(), app.ports.environment.userSettings().numbers);
}

void chooseOption(App& app, int index) {
    app.form1.optCopy1[static_cast<std::size_t>(index)]->setValue(1);
}

bool optionChosen(App& app, int index) {
    return app.form1.optCopy1[static_cast<std::size_t>(index)]->value() != 0;
}

}  // namespace

bool copiesOrdered(App& app) {
    const std::optional<double> copies = copiesValue(app);
    return copies && *copies > 0;
}

void txtQty_KeyPress(int& keyAscii) {
    const bool backspace = keyAscii == 8;
    const bool minus = keyAscii == 45;
    const bool digit = keyAscii >= 48 && keyAscii <= 57;
    if (!backspace && !minus && !digit) keyAscii = 0;
}

void txtQty_Change(App& app) {
    Control& box = app.form1.txtQty;
    if (!box.text().empty() && !copiesValue(app)) box.setText("1");
    if (const auto copies = copiesValue(app); copies && *copies > 0 && !optionChosen(app, 0))
        chooseOption(app, 0);
    if (const auto copies = copiesValue(app); copies && *copies == 0) chooseOption(app, 1);
}

void optCopy1_Click(App& app, int index) {
    Control& box = app.form1.txtQty;
    if (index == 0) {
        if (box.text().empty()) box.setText("1");
        if (const auto copies = copiesValue(app); copies && *copies < 1) box.setText("1");
        box.setFocus();
    } else if (index == 1) {
        box.setText("0");
    }
}

void CreateEmailFeedback(App& app) {
    showPreparing(app, 36);
    const Form1& f = app.form1;
    const FeedbackInput input{f.txtFeed1.text(), f.txtFeed2.text(), f.txtQty.text(), copiesOrdered(app)};
    const std::string body = feedbackEmailText(app.state, input);
    handOver(app, body, mailtoAddress(app.state.EnquiryMailAddress, kFeedbackSubject, body),
             *app.form1.Timer5);
}

void CreateFeed(App& app) {
    setPrintHeader(app);
    MoviePlayer& print = *app.form1.FlashPrint;
    const Form1& f = app.form1;
    print.SetVariable("viewsx", withoutLineFeeds(f.txtFeed1.text()));
    print.SetVariable("productsx", withoutLineFeeds(f.txtFeed2.text()));
    if (copiesOrdered(app)) print.SetVariable("printqtyx", printedCopiesText(f.txtQty.text()));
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
        loadPrintMovie(app, "feedprint");
        CreateFeed(app);
        f.FlashPrint->Play();
    }
}

}  // namespace pv::enquiry
