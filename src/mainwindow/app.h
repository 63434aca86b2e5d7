#pragma once

// The running program: the shared state, the windows and the ports they talk through. The wiring
// (wiring/wiring.h) connects its events to the features before it runs.

#include <memory>
#include <optional>
#include <string>

#include "mainwindow/form1.h"
#include "mainwindow/page_requests.h"
#include "platform/ports.h"
#include "startup/app_state.h"
#include "techassist/techass.h"

namespace pv {

namespace commands {
class SearchIndex;
}

// A dialog that a paste may raise in an outside window, watched for a while after the paste.
struct FollowUpWatch {
    std::string titleText;
    std::string keys;
    int remainingMs = 0;
};

class App {
  public:
    explicit App(Ports& ports);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Ports& ports;
    AppState state;
    FocusScope focus;
    Form1 form1;
    TechAss techAss;

    // The application's help file, named at start-up; F1 in the main window opens it.
    std::string helpFile;
    std::optional<FollowUpWatch> followUp;
    // Whether the desktop took on the last target handed over (a mail address, the template).
    bool handOverAccepted = false;
    // The page commands, for the enquiry's requests to them; set by the wiring.
    std::unique_ptr<PageRequests> pages;
    // The catalogue prepared for searching, made at the first search and kept between searches.
    std::shared_ptr<commands::SearchIndex> searchIndex;

    // Set once the program has ended itself (quit, update page, second copy).
    bool ended = false;
    void endProgram();

    // A player takes the keyboard focus (the trade-name notice is activated this way).
    void focusPlayer(MoviePlayer& player);
    // The main window takes the keyboard focus back from a player.
    void focusMainWindow();
};

}  // namespace pv
