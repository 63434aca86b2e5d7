/*
 * Builds the program, ends it at most once and moves keyboard focus between players and the main
 * window.
 */
#include "mainwindow/app.h"

namespace pv {

// The comma expression gives the focus scope its observer before Form1 is built with it.
App::App(Ports& p)
    : ports(p),
      focus(),
      form1((focus.setObserver(&p.controls), focus), p),
      techAss(focus, p.dialogs, p.environment) {}

void App::endProgram() {
    if (ended) return;
    ended = true;
    ports.loop.endProgram();
}

void App::focusPlayer(MoviePlayer& player) {
    player.setFocus();
    focus.moveToPlayer(player.name());
}

void App::focusMainWindow() {
    focus.moveToWindow(form1.window);
}

}  // namespace pv
