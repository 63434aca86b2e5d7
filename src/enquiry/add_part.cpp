// The add-part form: filled for the page on show, checked and turned into an enquiry row.
#include "enquiry/add_part.h"

#include <utility>

#include "enquiry/dialogs.h"
#include "enquiry/enquiry.h"
#include "enquiry/table.h"
#include "mainwindow/app.h"
#include "platform/text.h"

namespace pv::enquiry {

namespace {

// Frames of the add-part movie: one for a sheet, one for the home page, and one shown after a part
// is added.
constexpr long kFrameOnSheet = 5;
constexpr long kFrameOnHomePage = 15;
constexpr long kFramePartAdded = 20;

}  // namespace

bool onHomePage(const MoviePlayer& MainFlash, const Installation& installation) {
    // Any other movie counts as a sheet, which decides both how the form is filled and which frame
    // the movie shows.
    return text::endsWith(MainFlash.movie(), installation.UseKrfMovies ? "intro.krf" : "intro.swf");
}

AddPartForm::AddPartForm(const AddPartControls& controls, const Installation& installation,
                         const PageState& page, const Catalogue& catalogue, EnquiryState& enquiry,
                         EnquiryTable table, Dialogs& dialogs)
    : controls_(controls),
      installation_(installation),
      page_(page),
      catalogue_(catalogue),
      enquiry_(enquiry),
      table_(std::move(table)),
      dialogs_(dialogs) {}

bool AddPartForm::onHomePage() const {
    return enquiry::onHomePage(controls_.MainFlash, installation_);
}

void AddPartForm::playAddMovieAt(long frame) {
    controls_.AddFlash.GotoFrame(frame);
    controls_.AddFlash.Play();
}

// Field 5 of the catalogue record on show, or "None" on the home page.
std::string AddPartForm::productReference() const {
    // On the home page no product is on show, so "None" is stored.
    if (onHomePage()) return "None";
    const int record = page_.CurrentProduct;
    // A CurrentProduct outside the table, such as -1, gives an empty reference.
    if (record < 0 || record > kMaxCatRecords) return "";
    return catalogue_.CatRecords[static_cast<std::size_t>(record)][5];
}

// True when the box is empty: the refusal is shown and the box gets the focus.
bool AddPartForm::refusedEmpty(Control& box, const std::string& message, const std::string& title) {
    if (!box.text().empty()) return false;
    tell(dialogs_, message, title);
    box.setFocus();
    return true;
}

void AddPartForm::AddEnq() {
    AddPartControls& f = controls_;
    // Quantity and size are always cleared. The other three take the page's description, material
    // and finish, which Sheets fills as the sheet and its material word arrive.
    f.PartQtyBox.setText("");
    f.PartSizeBox.setText("");
    if (onHomePage()) {
        f.PartDescBox.setText("");
        f.PartMatlBox.setText("");
        f.PartFinishBox.setText("");
        playAddMovieAt(kFrameOnHomePage);
    } else {
        f.PartDescBox.setText(page_.CurrentDescription);
        f.PartMatlBox.setText(page_.CurrentMaterial);
        f.PartFinishBox.setText(page_.CurrentFinish);
        playAddMovieAt(kFrameOnSheet);
    }
    // The focus goes to the first field the user still has to fill.
    focusAddPartForm();
}

void AddPartForm::focusAddPartForm() {
    AddPartControls& f = controls_;
    // While the form is hidden, no box takes the focus.
    if (!f.AddPartBox.visible()) return;
    if (onHomePage()) {
        f.PartDescBox.setFocus();
    } else {
        f.PartSizeBox.setFocus();
    }
}

void AddPartForm::showWhereTo() {
    playAddMovieAt(onHomePage() ? kFrameOnHomePage : kFrameOnSheet);
}

void AddPartForm::addPart() {
    AddPartControls& f = controls_;
    EnquiryState& s = enquiry_;
    // Checks run in the order description, material, finish, size, quantity. The first failure
    // stops the add, with its message shown and the focus on that box.
    if (refusedEmpty(f.PartDescBox, "Please enter a part description", "No Description")) return;
    if (refusedEmpty(f.PartMatlBox, "Please enter the material", "No Material")) return;
    // An empty finish is filled with "Any" and the add stops. The next addPart then passes this
    // check.
    if (f.PartFinishBox.text().empty()) {
        // The user is taken to accept any finish, but sees it filled in before the row is added.
        tell(dialogs_, "You have entered a finish so we assume you can accept any", "No Finish");
        f.PartFinishBox.setText("Any");
        f.PartFinishBox.setFocus();
        return;
    }
    if (refusedEmpty(f.PartSizeBox, "Please enter the size required", "No Size")) return;
    if (refusedEmpty(f.PartQtyBox, "Please enter the quantity required", "No Quantity")) return;
    if (s.EnqCount >= kMaxEnqItems) {
        tell(dialogs_, "You can not have more than 50 items on your enquiry", "Maximum 50 items");
        return;
    }

    // Rows are numbered from 1: with EnqCount at 3, the new part goes into row 4.
    s.EnqCount += 1;
    // The scroll bar appears from the ninth row, with the row count as its maximum: adding row 9
    // sets it to 9.
    if (s.EnqCount > 8) {
        f.VScroll1.setVisible(true);
        f.VScroll1.setMax(s.EnqCount);
    }
    auto& row = s.EnqItems[static_cast<std::size_t>(s.EnqCount)];
    row[1] = f.PartQtyBox.text();
    row[2] = f.PartSizeBox.text();
    row[3] = f.PartDescBox.text();
    row[4] = f.PartMatlBox.text();
    row[5] = f.PartFinishBox.text();
    // The reference is taken when the part is added, so it follows the page on show at that
    // moment.
    row[6] = productReference();
    playAddMovieAt(kFramePartAdded);
    table_.ListPosn();
}

AddPartForm addPartFormOf(App& app) {
    Form1& f = app.form1;
    const AddPartControls controls{f.AddPartBox, f.PartDescBox, f.PartMatlBox, f.PartFinishBox, f.PartSizeBox,
                                   f.PartQtyBox, *f.AddFlash,   *f.MainFlash,  f.VScroll1};
    return AddPartForm(controls, app.state, app.state, app.state, app.state, enquiryTableOf(app),
                       app.ports.dialogs);
}

void AddEnq(App& app) {
    addPartFormOf(app).AddEnq();
}

void focusAddPartForm(App& app) {
    addPartFormOf(app).focusAddPartForm();
}

void addPart(App& app) {
    addPartFormOf(app).addPart();
}

void AddFlash_FSCommand(App& app, const std::string& command, const std::string&) {
    // A click in the movie would otherwise leave the keyboard with the player.
    focusAddPartForm(app);
    Form1& f = app.form1;
    if (command == "osm_enquiry") {
        // app.pages is checked first; without it, osm_enquiry does nothing.
        if (app.pages) app.pages->showEnquiry();
    } else if (command == "osm_hide") {
        // Hiding the form also hides its shadow. Commands not listed here only return the focus to
        // the form.
        f.AddPartBox.setVisible(false);
        f.AddPartShadow.setVisible(false);
    } else if (command == "osm_addpart") {
        addPart(app);
    } else if (command == "osm_whereto") {
        addPartFormOf(app).showWhereTo();
    }
}

}  // namespace pv::enquiry
