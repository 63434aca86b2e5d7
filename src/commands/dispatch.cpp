/*
 * Routes the FSCommand words that each movie control sends to the program's handlers. Each main
 * movie has its own table, built once as a function-local static, that maps a word to a reaction
 * taking the App and the argument text; a word missing from a table does nothing. The material
 * panels use a fixed if-chain instead. wireDispatch attaches these routes and the focus, key and
 * resize handlers to the form's controls, each lambda holding app by reference, so the App must
 * outlive those callbacks. The page forwards osm_load and osm_frame to the frame movie's table and
 * osm_newmat to the bottom bar's.
 */
#include "commands/dispatch.h"

#include <functional>
#include <map>

#include "commands/arguments.h"
#include "commands/main_window_keys.h"
#include "commands/navigation.h"
#include "commands/search.h"
#include "commands/sheets.h"
#include "enquiry/enquiry.h"
#include "mainwindow/app.h"

namespace pv::commands {

namespace {

using Reaction = std::function<void(App&, const std::string& args)>;
using WordTable = std::map<std::string, Reaction, std::less<>>;

// Both widths are multiplied by ScreenScale; a closed search panel keeps a width of 15 rather than
// zero.
constexpr double kSearchPanelWidth = 7500;
constexpr double kClosedSearchPanelWidth = 15;

// An exact, case-sensitive lookup; unknown words are ignored.
void run(const WordTable& table, App& app, const std::string& command, const std::string& args) {
    const auto it = table.find(command);
    if (it != table.end()) it->second(app, args);
}

// -- the panel toggles of the frame movie

void osmSearch(Form1& form, double scale) {
    // A visible search panel closes. Otherwise it opens, the enquiry, add-part and feedback panels
    // and their shadows are hidden, and focus goes to the search text.
    if (form.Picture1.visible()) {
        form.Picture1.setWidth(kClosedSearchPanelWidth * scale);
        form.Picture1.setVisible(false);
        return;
    }
    form.Picture1.setWidth(kSearchPanelWidth * scale);
    form.Picture1.setVisible(true);
    form.EnquiryBox.setVisible(false);
    form.EnqShadow.setVisible(false);
    form.AddPartBox.setVisible(false);
    form.AddPartShadow.setVisible(false);
    form.FeedBox.setVisible(false);
    hideMaterialPanels(form.MatBox, kMaterialPanels);
    form.TextInputBox.setFocus();
}

void osmEnquiry(Form1& form) {
    if (form.EnquiryBox.visible()) {
        form.EnquiryBox.setVisible(false);
        form.EnqShadow.setVisible(false);
        form.PreExcelBox.setVisible(false);
        return;
    }
    form.Picture1.setVisible(false);
    form.EnquiryBox.setVisible(true);
    form.EnqShadow.setVisible(true);
    form.AddPartBox.setVisible(false);
    form.AddPartShadow.setVisible(false);
    form.FeedBox.setVisible(false);
    hideMaterialPanels(form.MatBox, 10);
    form.SelDescBox.setFocus();
}

void osmFeed(Form1& form) {
    if (form.FeedBox.visible()) {
        form.FeedBox.setVisible(false);
        form.EnqShadow.setVisible(false);
        form.PreExcelBox.setVisible(false);
        return;
    }
    form.Picture1.setVisible(false);
    form.EnquiryBox.setVisible(false);
    // The feedback panel shows EnqShadow, the same shadow the enquiry panel uses, and closing it
    // hides EnqShadow too.
    form.EnqShadow.setVisible(true);
    form.AddPartBox.setVisible(false);
    form.AddPartShadow.setVisible(false);
    form.FeedBox.setVisible(true);
    form.PreExcelBox.setVisible(false);
    hideMaterialPanels(form.MatBox, 10);
    form.txtFeed1.setFocus();
}

void osmAddPart(App& app) {
    Form1& form = app.form1;
    if (form.AddPartBox.visible()) {
        // The same button that opened the form now adds the part.
        enquiry::AddFlash_FSCommand(app, "osm_addpart", "");
        form.PreExcelBox.setVisible(false);
        return;
    }
    form.Picture1.setVisible(false);
    form.EnquiryBox.setVisible(false);
    form.EnqShadow.setVisible(false);
    form.AddPartBox.setVisible(true);
    form.AddPartShadow.setVisible(true);
    form.FeedBox.setVisible(false);
    form.PreExcelBox.setVisible(false);
    enquiry::focusAddPartForm(app);
}

// -- page printing from the bottom bar

void osmPrint(Form1& form, HistoryState& history, PageState& page) {
    // Marks the navigation as history-driven, records the page's current frame in SavedMainFrame,
    // then plays the page and starts Timer6. Nothing here stops the timer or clears the flag.
    history.HistoryNavigating = true;
    page.SavedMainFrame = static_cast<int>(form.MainFlash->CurrentFrame());
    form.MainFlash->Play();
    form.Timer6->setEnabled(true);
}

void osmPrintToggle(PageState& page) {
    // Only sets a flag; nothing in this file acts on it.
    page.PrintTogglePending = true;
}

const WordTable& frameMovieWords() {
    static const WordTable words = {
        {"osm_clear", [](App& app, const std::string&) { ShowHomePage(app); }},
        {"osm_update", [](App& app, const std::string&) { osmUpdate(app); }},
        {"osm_history",
         [](App& app, const std::string&) {
             osmHistory(app.state, app.form1.ListShadow, app.form1.pbxHistory);
         }},
        {"osm_back", [](App& app, const std::string&) { osmBack(app); }},
        {"osm_forward", [](App& app, const std::string&) { osmForward(app); }},
        {"osm_help", [](App& app, const std::string&) { osmHelp(app.ports.windows); }},
        {"osm_tech", [](App& app, const std::string&) { app.techAss.open(); }},
        {"osm_wizard", [](App& app, const std::string& args) { osmWizard(app, args); }},
        {"osm_frame", [](App& app, const std::string& args) { osmFrameFromFrameMovie(app, args); }},
        {"osm_hidemat", [](App& app, const std::string&) { osmHideMat(app); }},
        {"osm_togglefalse", [](App& app, const std::string&) { osmToggleFalse(app); }},
        {"osm_showmat", [](App& app, const std::string& args) { osmShowMat(app, args); }},
        {"osm_togglemat", [](App& app, const std::string& args) { osmToggleMat(app, args); }},
        {"osm_quit", [](App& app, const std::string&) { osmQuit(app); }},
        {"osm_load", [](App& app, const std::string& args) { osmLoad(app, args); }},
        {"osm_min", [](App& app, const std::string&) { osmMin(app.form1.window); }},
        {"osm_search", [](App& app, const std::string&) { osmSearch(app.form1, app.state.ScreenScale); }},
        {"osm_enquiry", [](App& app, const std::string&) { osmEnquiry(app.form1); }},
        {"osm_feed", [](App& app, const std::string&) { osmFeed(app.form1); }},
        {"osm_addpart", [](App& app, const std::string&) { osmAddPart(app); }},
    };
    return words;
}

const WordTable& pageWords() {
    static const WordTable words = {
        {"material", [](App& app, const std::string& args) { material(app, args); }},
        {"osm_load", [](App& app, const std::string& args) { flashy_FSCommand(app, "osm_load", args); }},
        {"osm_frame", [](App& app, const std::string& args) { flashy_FSCommand(app, "osm_frame", args); }},
        {"osm_newmat",
         [](App& app, const std::string& args) {
             // The page counts frames one further than the bottom bar; a frame that is not a
             // number is not passed on.
             if (const auto frame = parseWholeNumber(args)) {
                 // Example: the page's "3" reaches the bottom bar as "2".
                 botflash_FSCommand(app, "osm_newmat", std::to_string(*frame - 1));
             }
         }},
    };
    return words;
}

const WordTable& bottomBarWords() {
    static const WordTable words = {
        {"osm_web",
         [](App& app, const std::string&) { osmWeb(app.ports.dialogs, app.ports.shell, app.state); }},
        {"osm_printtoggle", [](App& app, const std::string&) { osmPrintToggle(app.state); }},
        {"osm_print", [](App& app, const std::string&) { osmPrint(app.form1, app.state, app.state); }},
        {"osm_repos", [](App& app, const std::string& args) { osmRepos(app, args); }},
        {"osm_newmat", [](App& app, const std::string& args) { osmNewmat(app, args); }},
    };
    return words;
}

}  // namespace

void ShowHomePage(App& app) {
    sheetsOf(app).ShowHomePage();
}

void flashy_FSCommand(App& app, const std::string& command, const std::string& args) {
    run(frameMovieWords(), app, command, args);
}

void MainFlash_FSCommand(App& app, const std::string& command, const std::string& args) {
    run(pageWords(), app, command, args);
}

void botflash_FSCommand(App& app, const std::string& command, const std::string& args) {
    // Any word of the bottom bar, known or not, closes the small material panels first.
    hideMaterialPanels(app.form1.MatBox, 10);
    run(bottomBarWords(), app, command, args);
}

void PBox_FSCommand(App& app, int index, const std::string& command, const std::string& args) {
    // Panels are numbered 1..kMaterialPanels. Any other index, and any word other than these four,
    // is ignored.
    if (index < 1 || index > kMaterialPanels) return;
    if (command == "osm_size") {
        osmSize(app, index, args);
    } else if (command == "osm_hidemat") {
        osmHideMat(app);
    } else if (command == "osm_frame") {
        osmFrameFromPanel(app, args);
    } else if (command == "osm_load") {
        osmLoad(app, args);
    }
}

void wireDispatch(App& app) {
    Form1& form = app.form1;
    form.flashy->onFSCommand = [&app](const std::string& c, const std::string& a) {
        flashy_FSCommand(app, c, a);
    };
    form.MainFlash->onFSCommand = [&app](const std::string& c, const std::string& a) {
        MainFlash_FSCommand(app, c, a);
    };
    form.botflash->onFSCommand = [&app](const std::string& c, const std::string& a) {
        botflash_FSCommand(app, c, a);
    };
    form.flashy2->onFSCommand = [&app](const std::string& c, const std::string& a) {
        flashy2_FSCommand(app, c, a);
    };
    form.flashy3->onFSCommand = [&app](const std::string& c, const std::string& a) {
        flashy3_FSCommand(app, c, a);
    };
    form.swfHistory->onFSCommand = [&app](const std::string& c, const std::string& a) {
        swfHistory_FSCommand(app, c, a);
    };
    form.AddFlash->onFSCommand = [&app](const std::string& c, const std::string& a) {
        enquiry::AddFlash_FSCommand(app, c, a);
    };
    form.EnqFlash->onFSCommand = [&app](const std::string& c, const std::string& a) {
        enquiry::EnqFlash_FSCommand(app, c, a);
    };
    form.feedFlash->onFSCommand = [&app](const std::string& c, const std::string& a) {
        enquiry::feedFlash_FSCommand(app, c, a);
    };
    form.PreExcelFlash->onFSCommand = [&app](const std::string& c, const std::string& a) {
        enquiry::PreExcelFlash_FSCommand(app, c, a);
    };
    for (int i = 1; i <= kMaterialPanels; ++i) {
        // Wires PBox[1] to PBox[kMaterialPanels]. i is captured by value so that each panel
        // reports its own index.
        form.PBox[static_cast<std::size_t>(i)]->onFSCommand =
            [&app, i](const std::string& c, const std::string& a) { PBox_FSCommand(app, i, c, a); };
    }

    form.flashy->onGotFocus = [&app] { flashy_GotFocus(app); };
    form.botflash->onGotFocus = [&app] { botflash_GotFocus(app); };
    form.MainFlash->onGotFocus = [&app] { MainFlash_GotFocus(app); };
    form.MainFlash->onLostFocus = [&app] { MainFlash_LostFocus(app); };

    // Giving the main window focus hides the history panel.
    form.window.onGotFocus = [&app] { mainWindowKeysOf(app).hideHistoryPanel(); };
    form.window.onKeyPreviewDown = [&app](int& keyCode) { Form_KeyDown(app, keyCode); };
    form.window.onResize = [&app] { Form_Resize(app); };
}

}  // namespace pv::commands
