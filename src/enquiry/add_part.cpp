// The add-part form: filled for the page on show, checked and turned into an enquiry row.
#include "enquiry/dialogs.h"
#include "enquiry/enquiry.h"
#include "enquiry/table.h"
#include "mainwindow/app.h"
#include "platform/text.h"

namespace pv::enquiry {

namespace {

constexpr long kFrameOnSheet = 5;
constexpr long kFrameOnHomePage = 15;
constexpr long kFramePartAdded = 20;

void playAddMovieAt(App& app, long frame) {
    app.form1.AddFlash->GotoFrame(frame);
    app.form1.AddFlash->Play();
}

// Field 5 of the catalogue record on show, or "None" on the home page.
std::string productReference(const App& app) {
    if (onHomePage(*app.form1.MainFlash, app.state)) return "None";
    const int record = app.state.CurrentProduct;
    if (record < 0 || record > kMaxCatRecords) return "";
    return app.state.CatRecords[static_cast<std::size_t>(record)][5];
}

// True when the box is empty: the refusal is shown and the box gets the focus.
bool refusedEmpty(App& app, Control& box, const std::string& message, const std::string& title) {
    if (!box.text().empty()) return false;
    tell(app.ports.dialogs, message, title);
    box.setFocus();
    return true;
}

}  // namespace

bool onHomePage(const MoviePlayer& MainFlash, const Installation& installation) {
    return text::endsWith(MainFlash.movie(), installation.UseKrfMovies ? "intro.krf" : "intro.swf");
}

void AddEnq(App& app) {
    Form1& f = app.form1;
    const AppState& s = app.state;
    f.PartQtyBox.setText("");
    f.PartSizeBox.setText("");
    if (onHomePage(*app.form1.MainFlash, app.state)) {
        f.PartDescBox.setText("");
        f.PartMatlBox.setText("");
        f.PartFinishBox.setText("");
        playAddMovieAt(app, kFrameOnHomePage);
    } else {
        f.PartDescBox.setText(s.CurrentDescription);
        f.PartMatlBox.setText(s.CurrentMaterial);
        f.PartFinishBox.setText(s.CurrentFinish);
        playAddMovieAt(app, kFrameOnSheet);
    }
    focusAddPartForm(app);
}

void focusAddPartForm(App& app) {
    Form1& f = app.form1;
    if (!f.AddPartBox.visible()) return;
    if (onHomePage(*app.form1.MainFlash, app.state)) {
        f.PartDescBox.setFocus();
    } else {
        f.PartSizeBox.setFocus();
    }
}

void addPart(App& app) {
    Form1& f = app.form1;
    AppState& s = app.state;
    if (refusedEmpty(app, f.PartDescBox, "Please enter a part description", "No Description")) return;
    if (refusedEmpty(app, f.PartMatlBox, "Please enter the material", "No Material")) return;
    if (f.PartFinishBox.text().empty()) {
        // The user is taken to accept any finish, but sees it filled in before the row is added.
        tell(app.ports.dialogs, "You have entered a finish so we assume you can accept any", "No Finish");
        f.PartFinishBox.setText("Any");
        f.PartFinishBox.setFocus();
        return;
    }
    if (refusedEmpty(app, f.PartSizeBox, "Please enter the size required", "No Size")) return;
    if (refusedEmpty(app, f.PartQtyBox, "Please enter the quantity required", "No Quantity")) return;
    if (s.EnqCount >= kMaxEnqItems) {
        tell(app.ports.dialogs, "You can not have more than 50 items on your enquiry", "Maximum 50 items");
        return;
    }

    s.EnqCount += 1;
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
    row[6] = productReference(app);
    playAddMovieAt(app, kFramePartAdded);
    enquiryTableOf(app).ListPosn();
}

void AddFlash_FSCommand(App& app, const std::string& command, const std::string&) {
    // A click in the movie would otherwise leave the keyboard with the player.
    focusAddPartForm(app);
    Form1& f = app.form1;
    if (command == "osm_enquiry") {
        if (app.pages) app.pages->showEnquiry();
    } else if (command == "osm_hide") {
        f.AddPartBox.setVisible(false);
        f.AddPartShadow.setVisible(false);
    } else if (command == "osm_addpart") {
        addPart(app);
    } else if (command == "osm_whereto") {
        playAddMovieAt(app, onHomePage(*app.form1.MainFlash, app.state) ? kFrameOnHomePage : kFrameOnSheet);
    }
}

}  // namespace pv::enquiry
