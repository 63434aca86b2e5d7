/*
 * Runs the main window's load: it refuses a second running copy, installs the mouse hook and sets
 * the technical assistant's defaults. It fills the enquiry list headers and the user's details,
 * places the technical assistant's window and lays out the main window's controls and players for
 * the screen. Then it reads the catalogue index and starts the welcome movie. A refused copy or an
 * unreadable index stops the sequence before the later steps. The mouse hook stays until
 * Form_Unload removes it.
 */
#include "wiring/form_load.h"

#include "about/about.h"
#include "commands/search.h"
#include "enquiry/enquiry.h"
#include "mainwindow/app.h"
#include "mainwindow/catalogue_index.h"
#include "mainwindow/layout.h"
#include "mainwindow/movie_files.h"

namespace pv {

namespace {

constexpr double kTechAssWidth = 3450;
constexpr double kTechAssHeight = 6645;
constexpr double kTechAssMargin = 200;

// The box waits for the user, and only then is the program ended.
void refuseSecondCopy(App& app) {
    MessageBoxRequest request;
    request.text = "This program is already open.";
    request.title = "Already open";
    request.buttons = MsgButtons::Ok;
    request.icon = MsgIcon::Critical;
    app.ports.dialogs.messageBox(request);
    app.endProgram();
}

// These values are taken on each load, replacing whatever the state held.
void setTechAssDefaults(TechAssState& state) {
    state.TADecimals = 3;
    state.TAFormat = "0.000";
    state.TAFunction = -1;
    state.TAConversion = -1;
}

void addEnquiryHeaders(Form1& form) {
    form.EnqQtyList.addItem("Qty");
    form.EnqSizeList.addItem("Size");
    form.EnqDescList.addItem("Desc");
    form.EnqMatlList.addItem("Matl");
    form.EnqFinList.addItem("Finish");
}

void showUserDetails(Form1& form, const AppState& state) {
    // Each box is paired with the state field it shows.
    const std::pair<Control*, const std::string*> boxes[] = {
        {&form.PVCoNameBox, &state.UserCompany},  {&form.PvAdd1Box, &state.UserAddress1},
        {&form.PVAdd2Box, &state.UserAddress2},   {&form.PVZipBox, &state.UserPostCode},
        {&form.PVCountryBox, &state.UserCountry}, {&form.PVNameBox, &state.UserName},
        {&form.PVJobBox, &state.UserPosition},    {&form.PVTelBox, &state.UserTel},
        {&form.PVFaxBox, &state.UserFax},         {&form.PVMailBox, &state.UserEmail},
    };
    for (const auto& [box, value] : boxes) {
        box->setText(*value);
        // A control named like the box with "2" added, as "PVNameBox2", gets the same text; one
        // that does not exist is skipped.
        if (Control* copy = form.window.find(box->name() + "2")) copy->setText(*value);
    }
}

// Loaded, not shown, near the top right corner of the screen.
void placeTechAss(App& app) {
    // The screen width in twips is read before the window is loaded.
    const double screenWidth = app.ports.environment.screen().widthTwips();
    app.techAss.load();
    Window& window = app.techAss.window();
    window.setHeight(kTechAssHeight);
    window.setWidth(kTechAssWidth);
    window.setTop(kTechAssMargin);
    // The window sits against the right edge, less the margin: on a screen 19200 twips wide, left
    // is 19200 - 3450 - 200 = 15550.
    window.setLeft(screenWidth - window.width() - kTechAssMargin);
}

void placePlayer(App& app, MoviePlayer& player, const PlacedControl& placed) {
    // Only what the layout gives is set; a missing field leaves the player's current value.
    if (placed.left) player.setLeft(*placed.left);
    if (placed.top) player.setTop(*placed.top);
    if (placed.width) player.setWidth(*placed.width);
    if (placed.height) player.setHeight(*placed.height);
    // A movie is loaded only when the layout names one; the start mode is looked at only then.
    if (!placed.movie.empty()) {
        player.setMovie("");
        player.setMovie(resourceMoviePath(app.state, placed.movie));
        if (placed.start == MovieStart::Playing) player.setPlaying(true);
        if (placed.start == MovieStart::Play) player.Play();
    }
}

// Missing fields keep the control's values, and hidden can only hide: a control is never shown
// from here.
void placeControl(Control& control, const PlacedControl& placed) {
    if (placed.left) control.setLeft(*placed.left);
    if (placed.top) control.setTop(*placed.top);
    if (placed.width) control.setWidth(*placed.width);
    if (placed.height) control.setHeight(*placed.height);
    if (placed.fontSize) control.setFontSize(*placed.fontSize);
    if (placed.backColor) control.setBackColor(*placed.backColor);
    if (placed.hidden) control.setVisible(false);
    if (placed.bringToFront) control.bringToFront();
}

void hideToolbarButtons(MoviePlayer& frameMovie) {
    // The same property value, "0", is set for each clip listed.
    for (const char* clip : {"backbut", "backbut", "forwardbut", "historybut"})
        frameMovie.TSetProperty(clip, 7, "0");
}

}  // namespace

void RegisterMouseHook(App& app) {
    // Any earlier hook is taken off first, so a second call never leaves two hooks in place.
    RemoveMouseHook(app);
    // The callback holds app by reference, so app must outlive the hook; Form_Unload removes it.
    app.ports.mouse.SetMouseHook(
        [&app](long message) { about::MouseHookProc(app.state, *app.form1.RTimer, message); });
}

void RemoveMouseHook(App& app) {
    app.ports.mouse.RemoveMouseHook();
}

void placeControlsAndMovies(App& app) {
    // The layout is computed from the current screen and state.DpiFactor, which Main holds at 1
    // for the first layout.
    const MainWindowLayout layout = layOutMainWindow(app.ports.environment.screen(), app.state.DpiFactor);
    Form1& form = app.form1;
    for (const PlacedControl& placed : layout.controls) {
        // A name is tried as a player first, then as a control of the window; a name that is
        // neither is skipped.
        if (MoviePlayer* player = form.findPlayer(placed.name)) {
            placePlayer(app, *player, placed);
        } else if (Control* control = form.window.find(placed.name)) {
            placeControl(*control, placed);
        }
    }
}

FileStatus Form_Load(App& app) {
    Form1& form = app.form1;
    AppState& state = app.state;

    // The version line is set before the check below, so it is filled even when the copy is
    // refused.
    form.Text2.setText("Version: " + state.VersionText + "  Last updated: " + state.LastUpdated);
    if (app.ports.environment.anotherInstanceRunning()) {
        refuseSecondCopy(app);
        // No error is returned here: the caller tells a refusal apart by app.ended.
        return std::nullopt;
    }
    RegisterMouseHook(app);
    setTechAssDefaults(app.techAss.state());
    state.EnqScrollStep = 202;
    addEnquiryHeaders(form);
    showUserDetails(form, state);
    // The screen is asked for again here, then once more by placeTechAss and by the layout.
    state.ScreenScale = screenScaleFor(app.ports.environment.screen());
    placeTechAss(app);
    placeControlsAndMovies(app);

    // An unreadable index returns at once, so the welcome movie, the enquiry and the toolbar steps
    // are not run.
    if (FileStatus error = readCatalogueIndex(state.AppDir, state, state)) return error;
    commands::catalogueChanged(app.searchIndex, state);

    // The welcome movie is set here, after the layout, so it replaces whatever the layout loaded
    // into the main player.
    form.MainFlash->setTop(0);
    form.MainFlash->setMovie(resourceMoviePath(state, "welcome"));
    form.MainFlash->Play();
    enquiry::AddEnq(app);
    hideToolbarButtons(*form.flashy);
    form.window.bringToFront();
    return std::nullopt;
}

void Form_Unload(App& app) {
    RemoveMouseHook(app);
}

}  // namespace pv
