// The enquiry e-mail: the text goes on the clipboard and in the mail address, the user's mail
// program opens a new message, and Timer3 pastes once its window shows the subject.
#include "enquiry/enquiry.h"
#include "enquiry/handover.h"
#include "enquiry/message_text.h"
#include "mainwindow/app.h"

namespace pv::enquiry {

void CreateEmail(App& app) {
    HandOver route = handOverOf(app);
    route.showPreparing(21);
    const std::string body = enquiryEmailText(app.state, app.state, app.state);
    route.handOver(body, mailtoAddress(app.state.EnquiryMailAddress, kEnquirySubject, body),
                   *app.form1.Timer3);
}

}  // namespace pv::enquiry
