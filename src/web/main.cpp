// The catalogue in a web browser: the program's entry points for the page. The page fetches the
// installation into the module's file system, then starts the program, and hands it every user
// action, timer tick and report of the movie players, one at a time (app.js queues them).

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "headless/state_json.h"
#include "mainwindow/app.h"
#include "mainwindow/layout.h"
#include "qt/escape_key.h"
#include "web/movie_layer.h"
#include "web/page_calls.h"
#include "web/web_platform.h"
#include "wiring/startup.h"
#include "wiring/wiring.h"

namespace {

using namespace pv;

constexpr int kKeyEscape = 27;

struct Program {
    web::MovieLayer layer;
    std::string stateText;    // the last answer of pv_state
    std::string printedText;  // the last answer of pv_printed_form
    std::string heldText;     // the last answer of pv_held_controls
    web::WebPlatform platform{layer};
    std::unique_ptr<App> app;
};

// One program per page: the page's calls reach it through these plain functions.
Program& program() {
    static Program running;
    return running;
}

Window* findWindow(const std::string& name) {
    App& app = *program().app;
    if (name == app.form1.window.name()) return &app.form1.window;
    if (name == app.techAss.window().name()) return &app.techAss.window();
    return nullptr;
}

// "Form1/Text1" or a window's own name.
Control* findControl(const std::string& key) {
    const std::size_t slash = key.find('/');
    Window* window = findWindow(key.substr(0, slash));
    if (!window || slash == std::string::npos) return window;
    return window->find(key.substr(slash + 1));
}

void updateScale() {
    Program& p = program();
    const ScreenMetrics screen = p.platform.screen();
    std::istringstream in(web::page::screen());
    int width = 0;
    int height = 0;
    int ppi = 0;
    double ratio = 1;
    in >> width >> height >> ppi >> ratio;
    p.layer.setScale(screen.pixelsPerInch, ratio > 0 ? ratio : 1);
}

bool windowKey(Window& window, int code) {
    return code == kKeyEscape && qt::closeOnEscape(*program().app, window);
}

}  // namespace

extern "C" {

// Starts the program on the installation at dir; 0 when it runs, 1 when it could not start (the
// message has gone to the page), 2 when it ended itself.
EMSCRIPTEN_KEEPALIVE int pv_start(const char* dir) {
    Program& p = program();
    p.layer.onPanel = [&p](const Control& panel) { p.platform.markMoviePanel(panel); };
    // A panel shown, moved or raised moves its players too.
    p.platform.onControlsChanged = [&p] { p.layer.scheduleSync(); };
    updateScale();
    p.app = std::make_unique<App>(p.platform.ports());
    wireMainWindow(*p.app);
    p.platform.setFocusScope(&p.app->focus);
    p.platform.setInstallRoot(dir);
    const StartResult started = Main(*p.app, dir);
    if (started.status == StartStatus::Failed) {
        const std::string message =
            started.error ? started.error->message() : "the installation cannot be read";
        web::page::startFailed(message);
        return 1;
    }
    if (started.status == StartStatus::Ended || p.app->ended) return 2;
    if (p.app->form1.MainFlash) p.app->focusPlayer(*p.app->form1.MainFlash);
    return 0;
}

// The model's changes since the last flush go to the page, and the players are synced.
EMSCRIPTEN_KEEPALIVE void pv_flush() {
    Program& p = program();
    const std::string changes = p.platform.takeChanges();
    if (changes != "[]") web::page::controlsChanged(changes);
    if (p.layer.syncDue()) p.layer.sync();
}

// Files the page fetched late are here (or could not be had): the players waiting for them load.
EMSCRIPTEN_KEEPALIVE void pv_files_arrived() {
    program().layer.scheduleSync();
}

// What the user did to a control, or, for closing, to a window.
EMSCRIPTEN_KEEPALIVE void pv_user(const char* action, const char* target, int number, const char* text) {
    Program& p = program();
    if (!p.app || p.platform.ended()) return;
    const std::string what = action;
    Control* control = findControl(target);
    if (!control) return;
    if (what == "click") {
        control->userClick();
    } else if (what == "dblclick") {
        control->userDblClick();
    } else if (what == "select") {
        if (number >= 0 && number < control->listCount()) control->userSelect(number);
    } else if (what == "focus") {
        if (control->kind() == ControlKind::Window) {
            p.app->focus.moveToWindow(static_cast<Window&>(*control));
        } else {
            control->userFocus();
        }
    } else if (what == "settext") {
        control->userSetText(text);
    } else if (what == "scroll") {
        control->userSetValue(number);
    } else if (what == "move") {
        // A window the user dragged: where it now is, "left top" in twips.
        double left = 0;
        double top = 0;
        std::istringstream at(text);
        if (control->kind() == ControlKind::Window && at >> left >> top)
            control->move(left, top, control->width(), control->height());
    } else if (what == "close") {
        if (control->kind() == ControlKind::Window && control->visible()) {
            static_cast<Window*>(control)->userClose();
        }
    }
}

// A key pressed in a control (or a window): Escape first, then
// KeyDown, then KeyPress for the character it types (0: none). caretStart: where a text box's
// caret is in the browser (-1: not a text box).
EMSCRIPTEN_KEEPALIVE void pv_key(const char* target, int code, int typed, int caretStart, int caretLength) {
    Program& p = program();
    if (!p.app || p.platform.ended()) return;
    Control* control = findControl(target);
    if (!control) return;
    Window* window = control->window() ? control->window() : findWindow(target);
    if (window && windowKey(*window, code)) return;
    control->userKeyDown(code);
    if (typed <= 0 || p.platform.ended()) return;
    if (caretStart >= 0) control->setSelection(caretStart, std::max(0, caretLength));
    control->userTypeChar(static_cast<char32_t>(typed));
}

EMSCRIPTEN_KEEPALIVE void pv_timer(int id) {
    if (!program().platform.ended()) program().platform.timerTick(id);
}

EMSCRIPTEN_KEEPALIVE void pv_mouse(int message) {
    if (!program().platform.ended()) program().platform.mouseMessage(message);
}

// Reports of the movie page: "fscommand", "frame", "shown", "focus" (generation 1) and "blur".
EMSCRIPTEN_KEEPALIVE void pv_player(const char* what, const char* name, int generation, int frame, int ack,
                                    const char* command, const char* args) {
    Program& p = program();
    if (!p.app || p.platform.ended()) return;
    const std::string kind = what;
    if (kind == "fscommand") {
        p.layer.fsCommand(name, generation, command, args, frame, ack);
    } else if (kind == "frame") {
        p.layer.frameReported(name, generation, frame, ack);
    } else if (kind == "shown") {
        p.layer.movieShown(name, generation);
    } else if (kind == "focus" || kind == "blur") {
        p.layer.playerFocus(name, kind == "focus");
    }
}

EMSCRIPTEN_KEEPALIVE int pv_showing_movie(const char* name) {
    return program().layer.showingMovie(name) ? 1 : 0;
}

// What the program holds for the controls of its windows, for the page's audit of the screen.
EMSCRIPTEN_KEEPALIVE const char* pv_held_controls() {
    Program& p = program();
    std::vector<const Window*> windows;
    if (p.app) {
        windows.push_back(&p.app->form1.window);
        if (p.app->techAss.loaded()) windows.push_back(&p.app->techAss.window());
    }
    p.heldText = web::WebPlatform::heldControls(windows);
    return p.heldText.c_str();
}

// The form a print movie shows, for the page to print its texts as text.
EMSCRIPTEN_KEEPALIVE const char* pv_printed_form(const char* name, int generation) {
    Program& p = program();
    p.printedText = p.app ? p.layer.printedForm(name, generation) : std::string();
    return p.printedText.c_str();
}

// The browser window changed size or zoom: the main window is laid out again for its new size.
// Only places, sizes and fonts change: what is on show, in front and in each player stays.
EMSCRIPTEN_KEEPALIVE void pv_resize() {
    Program& p = program();
    if (!p.app || p.platform.ended()) return;
    updateScale();
    App& app = *p.app;
    const ScreenMetrics screen = app.ports.environment.screen();
    app.state.ScreenScale = screenScaleFor(screen);
    Form1& form = app.form1;
    const auto place = [](auto& target, const PlacedControl& placed) {
        if (placed.left) target.setLeft(*placed.left);
        if (placed.top) target.setTop(*placed.top);
        if (placed.width) target.setWidth(*placed.width);
        if (placed.height) target.setHeight(*placed.height);
    };
    for (const PlacedControl& placed : layOutMainWindow(screen, app.state.DpiFactor).controls) {
        if (MoviePlayer* player = form.findPlayer(placed.name)) {
            place(*player, placed);
        } else if (Control* control =
                       placed.name == form.window.name() ? &form.window : form.window.find(placed.name)) {
            place(*control, placed);
            if (placed.fontSize) control->setFontSize(*placed.fontSize);
        }
    }
}

// What the program holds, for tests, and whether it has ended.
EMSCRIPTEN_KEEPALIVE const char* pv_state() {
    Program& p = program();
    nlohmann::json out;
    if (p.app) {
        out = headless::programSnapshot(*p.app);
        out["ended"] = p.app->ended || p.platform.ended();
    }
    p.stateText = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return p.stateText.c_str();
}

}  // extern "C"
