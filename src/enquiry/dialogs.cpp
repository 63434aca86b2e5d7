#include "enquiry/dialogs.h"

#include "mainwindow/app.h"

namespace pv::enquiry {

void tell(App& app, const std::string& message, const std::string& title) {
    app.ports.dialogs.messageBox({message, title, MsgButtons::Ok, MsgIcon::Question, 1});
}

bool confirm(App& app, const std::string& message, const std::string& title) {
    return app.ports.dialogs.messageBox({message, title, MsgButtons::YesNo, MsgIcon::Question, 2}) ==
           MsgAnswer::Yes;
}

bool hasItems(App& app) {
    if (app.state.EnqCount >= 1) return true;
    tell(app, "There are no items on your enquiry", "No Items");
    return false;
}

}  // namespace pv::enquiry
