#pragma once

// The enquiry's and the feedback form's outputs: each builds its text or variables and hands them
// over to the mail program, the spreadsheet program or the print movie.

#include "enquiry/feedback.h"
#include "enquiry/handover.h"
#include "platform/control.h"
#include "platform/desktop.h"
#include "platform/movie_player.h"
#include "platform/timer.h"
#include "startup/app_state.h"

namespace pv {
class App;
}

namespace pv::enquiry {

struct OutputControls {
    MoviePlayer& PreExcelFlash;  // the confirmation movie
    MoviePlayer& FlashPrint;
    const Control& txtFeed1;
    const Control& txtFeed2;
    const Control& txtQty;
    Timer& Timer3;  // waits for the enquiry e-mail's window
    Timer& Timer4;  // waits for the spreadsheet's window
    Timer& Timer5;  // waits for the feedback e-mail's window
};

class EnquiryOutputs {
  public:
    EnquiryOutputs(const OutputControls& controls, HandOver route, CopiesBox copies,
                   const Installation& installation, const UserDetails& user, const EnquiryState& enquiry,
                   Shell& shell, Environment& environment);

    void CreateEmail();          // the enquiry e-mail
    void CreateSpread();         // the enquiry spreadsheet
    void CreateEmailFeedback();  // the feedback e-mail
    void CreateFeed();           // the printed feedback form's variables (print movie just loaded)

  private:
    OutputControls controls_;
    HandOver route_;
    CopiesBox copies_;
    const Installation& installation_;
    const UserDetails& user_;
    const EnquiryState& enquiry_;
    Shell& shell_;
    Environment& environment_;
};

// The main window's outputs.
EnquiryOutputs enquiryOutputsOf(App& app);

}  // namespace pv::enquiry
