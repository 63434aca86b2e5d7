// The enquiry e-mail: the text goes on the clipboard and in the mail address, the user's mail
// program opens a new message, and Timer3 pastes once its window shows the subject.
#include "enquiry/message_text.h"
#include "enquiry/outputs.h"

namespace pv::enquiry {

void EnquiryOutputs::CreateEmail() {
    route_.showPreparing(21);
    const std::string body = enquiryEmailText(user_, installation_, enquiry_);
    route_.handOver(body, mailtoAddress(installation_.EnquiryMailAddress, kEnquirySubject, body),
                    controls_.Timer3);
}

}  // namespace pv::enquiry
