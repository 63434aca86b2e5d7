#!/usr/bin/env bash
# Installs what is needed, builds the desktop program with its own tests in build-qt, and runs
# them: the GUI tests (ctest label "gui", each under Xvfb when there is no display) and the desktop
# layer's unit tests (label "unit"). Extra arguments go to ctest (e.g. -R qt_gui_800x600).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --desktop
# The window-placement runs: a window manager and another program's window.
scripts/install-packages.sh xfwm4 xdotool x11-utils dbus-daemon
jobs=$(nproc)

# The movie layer's browser cannot sandbox itself under root.
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="/tmp/runtime-$(id -un)"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi

cmake --preset gui >/dev/null
# Only the desktop's targets (and swf_dump, through which its Python tests read movies): the
# core's own tests are built and run by scripts/test.sh.
cmake --build build-qt -j "$jobs" --target partvane test_qt_units test_qt_gui test_qt_movie_swf test_qt_movie_gui swf_dump
ctest --test-dir build-qt -L 'gui|unit' --output-on-failure "$@"
