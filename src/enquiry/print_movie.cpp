/*
 * Prepares the print movie. loadPrintMovie empties the player and then sets the named movie from
 * the resources. setPrintHeader sets the variables shared by the enquiry and feedback printouts:
 * the row count, the version, the user's details and today's date.
 */
#include "enquiry/print_movie.h"

#include <string>

#include "mainwindow/movie_files.h"
#include "platform/user_settings.h"

namespace pv::enquiry {

void loadPrintMovie(MoviePlayer& print, const Installation& installation, const std::string& name) {
    print.setMovie(installation.AppDir);  // a folder unloads whatever the player held
    print.Play();
    print.setMovie(resourceMoviePath(installation, name));
}

void setPrintHeader(MoviePlayer& print, const EnquiryState& enquiry, const Installation& installation,
                    const UserDetails& s, Environment& environment) {
    // enqtotqty is the raw EnqCount, not clamped the way the printed rows are.
    print.SetVariable("enqtotqty", std::to_string(enquiry.EnqCount));
    print.SetVariable("KRVersionx", installation.VersionText);
    print.SetVariable("KRRefx", s.UserRef);
    // The date uses the "d MMM yyyy" pattern under the user's settings, so the month abbreviation
    // follows those settings.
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
