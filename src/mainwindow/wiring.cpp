/*
 * Connects the main window's parts to the app in one pass: dispatch, history, search, enquiry,
 * timers, then the about box, in that order.
 */
#include "mainwindow/wiring.h"

#include "about/about.h"
#include "commands/dispatch.h"
#include "commands/navigation.h"
#include "commands/search.h"
#include "enquiry/enquiry.h"
#include "mainwindow/app.h"
#include "mainwindow/timers.h"

namespace pv {

void wireMainWindow(App& app) {
    commands::wireDispatch(app);
    commands::wireHistory(app);
    commands::wireSearch(app);
    enquiry::wireEnquiry(app);
    wireTimers(app);
    about::wireAbout(app);
}

}  // namespace pv
