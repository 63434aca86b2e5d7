// Stubs, replaced file by file as the enquiry lands.
#include "enquiry/enquiry.h"

#include "mainwindow/app.h"

namespace pv::enquiry {

void wireEnquiry(App&) {}
// Reports the home page in every case, whatever the app holds.
bool onHomePage(const App&) { return true; }
void AddEnq(App&) {}
void focusAddPartForm(App&) {}
void ListPosn(App&) {}
void SelPart(App&) {}
// The movie commands take their words and do nothing with them.
void AddFlash_FSCommand(App&, const std::string&, const std::string&) {}
void EnqFlash_FSCommand(App&, const std::string&, const std::string&) {}
void PreExcelFlash_FSCommand(App&, const std::string&, const std::string&) {}
void feedFlash_FSCommand(App&, const std::string&, const std::string&) {}

}  // namespace pv::enquiry
