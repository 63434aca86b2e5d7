/*
 * Sets app.pages to a ToolbarRequests before handing the main window to the dispatch, history,
 * search, enquiry and timer wiring. Unloading the window runs Form_Unload and then ends the
 * program. RTimer's tick is passed to the About box code.
 */
#include "wiring/wiring.h"

#include <memory>

#include "about/about.h"
#include "commands/dispatch.h"
#include "commands/navigation.h"
#include "commands/search.h"
#include "commands/toolbar_requests.h"
#include "enquiry/enquiry.h"
#include "mainwindow/app.h"
#include "wiring/form_load.h"
#include "wiring/timers.h"

namespace pv {

void wireMainWindow(App& app) {
    app.pages = std::make_unique<commands::ToolbarRequests>(app);
    commands::wireDispatch(app);
    commands::wireHistory(app);
    commands::wireSearch(app);
    enquiry::wireEnquiry(app);
    wireTimers(app);
    // The program lives as long as its main window.
    app.form1.window.onUnload = [&app] {
        Form_Unload(app);
        app.endProgram();
    };
    app.form1.RTimer_Timer = [&app] {
        about::RTimer_Timer(app.state, *app.form1.RTimer, app.ports.dialogs, app.state);
    };
}

}  // namespace pv
