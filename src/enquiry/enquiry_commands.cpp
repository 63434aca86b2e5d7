// The words of the enquiry movie and of the confirmation panel.
#include "enquiry/dialogs.h"
#include "enquiry/enquiry.h"
#include "enquiry/print_movie.h"
#include "enquiry/table.h"
#include "mainwindow/app.h"

namespace pv::enquiry {

namespace {

// The frame picks what the panel shows: the enquiry's osm_preemail uses 6 and osm_preexcel uses 1.
// The movie plays from that frame before the box is made visible.
void showConfirmation(Form1& form, long frame) {
    form.PreExcelFlash->GotoFrame(frame);
    form.PreExcelFlash->Play();
    form.PreExcelBox.setVisible(true);
}

// Closes the enquiry, its shadow and the confirmation box together; osm_hide from either movie
// ends here.
void hideEnquiryPanels(Form1& form) {
    form.EnquiryBox.setVisible(false);
    form.EnqShadow.setVisible(false);
    form.PreExcelBox.setVisible(false);
}

// The print movie is loaded before CreateEnq so that the variables are set on the fresh movie,
// which then plays.
void printEnquiry(MoviePlayer& printMovie, const EnquiryState& enquiry, const Installation& installation,
                  const UserDetails& user, Environment& environment) {
    loadPrintMovie(printMovie, installation, "faxenqtest");
    CreateEnq(printMovie, enquiry, installation, user, environment);
    printMovie.Play();
}

}  // namespace

// Unknown words are ignored. The e-mail confirmation, the print and the spreadsheet confirmation
// each check hasItems first, but osm_excel goes straight to CreateSpread.
void EnqFlash_FSCommand(App& app, const std::string& command, const std::string&) {
    if (command == "osm_hide") {
        hideEnquiryPanels(app.form1);
    } else if (command == "osm_amend") {
        enquiryTableOf(app).amendRow();
    } else if (command == "osm_delete") {
        enquiryTableOf(app).deleteRow();
    } else if (command == "osm_preemail") {
        if (hasItems(app.state, app.ports.dialogs)) showConfirmation(app.form1, 6);
    } else if (command == "osm_print") {
        if (hasItems(app.state, app.ports.dialogs))
            printEnquiry(*app.form1.FlashPrint, app.state, app.state, app.state, app.ports.environment);
    } else if (command == "osm_clear") {
        enquiryTableOf(app).clearEnquiry();
    } else if (command == "osm_preexcel") {
        if (hasItems(app.state, app.ports.dialogs)) showConfirmation(app.form1, 1);
    } else if (command == "osm_excel") {
        CreateSpread(app);
    }
}

void PreExcelFlash_FSCommand(App& app, const std::string& command, const std::string&) {
    Form1& f = app.form1;
    if (command == "osm_email") {
        CreateEmail(app);
    } else if (command == "osm_cancel") {
        f.PreExcelBox.setVisible(false);
        f.EnqShadow.setVisible(false);
    } else if (command == "osm_hide") {
        hideEnquiryPanels(app.form1);
    } else if (command == "osm_giveupexcel") {
        // Giving up stops the spreadsheet's Timer4 and the enquiry e-mail's Timer3, so neither
        // goes on waiting to paste.
        f.PreExcelBox.setVisible(false);
        f.Timer4->setEnabled(false);
        f.Timer3->setEnabled(false);
    } else if (command == "osm_excel") {
        CreateSpread(app);
    } else if (command == "osm_emailfeedback") {
        CreateEmailFeedback(app);
    } else if (command == "osm_updatenow") {
        // Nothing happens when the app has no pages object.
        if (app.pages) app.pages->updateNow();
    }
}

}  // namespace pv::enquiry
