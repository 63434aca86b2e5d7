/*
 * Wraps the desktop message box for the enquiry: tell shows an OK box, confirm a Yes/No box, and
 * hasItems refuses an empty enquiry.
 */
#include "enquiry/dialogs.h"

namespace pv::enquiry {

void tell(Dialogs& dialogs, const std::string& message, const std::string& title) {
    dialogs.messageBox({message, title, MsgButtons::Ok, MsgIcon::Question, 1});
}

bool confirm(Dialogs& dialogs, const std::string& message, const std::string& title) {
    return dialogs.messageBox({message, title, MsgButtons::YesNo, MsgIcon::Question, 2}) == MsgAnswer::Yes;
}

bool hasItems(const EnquiryState& enquiry, Dialogs& dialogs) {
    // A count of one or more passes silently; zero or a negative count is refused with the
    // message.
    if (enquiry.EnqCount >= 1) return true;
    tell(dialogs, "There are no items on your enquiry", "No Items");
    return false;
}

}  // namespace pv::enquiry
