#include "enquiry/print_movie.h"

#include <string>

#include "mainwindow/app.h"
#include "mainwindow/movie_files.h"
#include "platform/user_settings.h"

namespace pv::enquiry {

void loadPrintMovie(App& app, const std::string& name) {
    MoviePlayer& print = *app.form1.FlashPrint;
    const AppState& s = app.state;
    print.setMovie(s.AppDir);  // a folder unloads whatever the player held
    print.Play();
    print.setMovie(resourceMoviePath(s, name));
}

void setPrintHeader(App& app) {
    MoviePlayer& print = *app.form1.FlashPrint;
    const AppState& s = app.state;
    Environment& environment = app.ports.environment;
    print.SetVariable("enqtotqty", std::to_string(s.EnqCount));
    print.SetVariable("KRVersionx", s.VersionText);
    print.SetVariable("KRRefx", s.UserRef);
    print.SetVariable("Thedatex", formatDate(environment.today(), "d MMM yyyy", environment.userSettings()));
    print.SetVariable("PVCoNamex", s.UserCompany);
    print.SetVariable("PVNamex", s.UserName);
    print.SetVariable("PVFaxx", s.UserFax);
    print.SetVariable("PVTelx", s.UserTel);
    print.SetVariable("PVMailx", s.UserEmail);
    print.SetVariable("PVAdd1x", s.UserAddress1);
    print.SetVariable("PVAdd2x", s.UserAddress2);
    print.SetVariable("PVZipx", s.UserPostCode);
    print.SetVariable("PVCountryx", s.UserCountry);
}

}  // namespace pv::enquiry
