/*
 * Builds the outputs object afresh each time a movie word asks for an output. enquiryOutputsOf
 * gathers the confirmation and print movies, the feedback boxes and the three timers. It also
 * makes a new hand-over and copies box from the same main window. Each free function builds one
 * object and calls a single output on it.
 */
#include "enquiry/outputs.h"

#include <utility>

#include "enquiry/enquiry.h"
#include "mainwindow/app.h"

namespace pv::enquiry {

EnquiryOutputs::EnquiryOutputs(const OutputControls& controls, HandOver route, CopiesBox copies,
                               const Installation& installation, const UserDetails& user,
                               const EnquiryState& enquiry, Shell& shell, Environment& environment)
    : controls_(controls),
      route_(std::move(route)),
      copies_(std::move(copies)),
      installation_(installation),
      user_(user),
      enquiry_(enquiry),
      shell_(shell),
      environment_(environment) {}

EnquiryOutputs enquiryOutputsOf(App& app) {
    Form1& f = app.form1;
    const OutputControls controls{*f.PreExcelFlash, *f.FlashPrint, f.txtFeed1, f.txtFeed2,
                                  f.txtQty,         *f.Timer3,     *f.Timer4,  *f.Timer5};
    // app.state supplies the installation, the user details and the enquiry alike.
    return EnquiryOutputs(controls, handOverOf(app), copiesBoxOf(app), app.state, app.state, app.state,
                          app.ports.shell, app.ports.environment);
}

// The movies' words reach the outputs with the whole program.

void CreateEmail(App& app) {
    enquiryOutputsOf(app).CreateEmail();
}

void CreateSpread(App& app) {
    enquiryOutputsOf(app).CreateSpread();
}

void CreateEmailFeedback(App& app) {
    enquiryOutputsOf(app).CreateEmailFeedback();
}

void CreateFeed(App& app) {
    enquiryOutputsOf(app).CreateFeed();
}

}  // namespace pv::enquiry
