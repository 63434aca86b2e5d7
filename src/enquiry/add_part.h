#pragma once

// The add-part form: filled for the page on show, checked and turned into an enquiry row.

#include <string>

#include "enquiry/table.h"
#include "platform/control.h"
#include "platform/desktop.h"
#include "platform/movie_player.h"
#include "startup/app_state.h"

namespace pv {
class App;
}

namespace pv::enquiry {

struct AddPartControls {
    Control& AddPartBox;
    Control& PartDescBox;
    Control& PartMatlBox;
    Control& PartFinishBox;
    Control& PartSizeBox;
    Control& PartQtyBox;
    MoviePlayer& AddFlash;
    const MoviePlayer& MainFlash;  // its movie tells the home page from a product sheet
    Control& VScroll1;             // the enquiry table's, shown once the rows outgrow the view
};

class AddPartForm {
  public:
    // table: refilled once a row is added.
    AddPartForm(const AddPartControls& controls, const Installation& installation, const PageState& page,
                const Catalogue& catalogue, EnquiryState& enquiry, EnquiryTable table, Dialogs& dialogs);

    // Refills the form for the page on show.
    void AddEnq();
    // Gives the form's first box for the page on show the focus (description on the home page,
    // size on a product sheet).
    void focusAddPartForm();
    // "osm_addpart": the boxes become a row, or the first one missing is asked for.
    void addPart();
    // "osm_whereto": the movie shows the frame for the page on show.
    void showWhereTo();

  private:
    bool onHomePage() const;
    void playAddMovieAt(long frame);
    std::string productReference() const;
    bool refusedEmpty(Control& box, const std::string& message, const std::string& title);

    AddPartControls controls_;
    const Installation& installation_;
    const PageState& page_;
    const Catalogue& catalogue_;
    EnquiryState& enquiry_;
    EnquiryTable table_;
    Dialogs& dialogs_;
};

// The main window's add-part form.
AddPartForm addPartFormOf(App& app);

}  // namespace pv::enquiry
