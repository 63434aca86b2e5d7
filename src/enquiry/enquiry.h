#pragma once

// The enquiry: the add-part form, the enquiry table, its e-mail, print and spreadsheet outputs,
// and the feedback form.

#include <string>

#include "platform/desktop.h"
#include "platform/movie_player.h"
#include "startup/app_state.h"

namespace pv {
class App;
}

namespace pv::enquiry {

void wireEnquiry(App& app);  // the enquiry's and the feedback form's boxes, lists and scroll bar

// The home page is on show (the page player's movie ends with the intro movie's file name).
bool onHomePage(const MoviePlayer& MainFlash, const Installation& installation);
// Refills the add-part form for the page on show.
void AddEnq(App& app);
// Gives the add-part form's first box for the page on show the focus (description on the home
// page, size on a product sheet).
void focusAddPartForm(App& app);

void AddFlash_FSCommand(App& app, const std::string& command, const std::string& args);
void EnqFlash_FSCommand(App& app, const std::string& command, const std::string& args);
void PreExcelFlash_FSCommand(App& app, const std::string& command, const std::string& args);
void feedFlash_FSCommand(App& app, const std::string& command, const std::string& args);

// The outputs: each builds its text or variables and hands them over.
void CreateEmail(App& app);  // the enquiry e-mail
// The printed enquiry's variables (print movie just loaded).
void CreateEnq(MoviePlayer& print, const EnquiryState& enquiry, const Installation& installation,
               const UserDetails& user, Environment& environment);
void CreateSpread(App& app);         // the enquiry spreadsheet
void CreateEmailFeedback(App& app);  // the feedback e-mail
void CreateFeed(App& app);           // the printed feedback form's variables

}  // namespace pv::enquiry
