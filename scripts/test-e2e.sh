#!/usr/bin/env bash
# The end-to-end suite: installs what it needs (the desktop program's build needs, a window
# manager, xdotool, Claws Mail and LibreOffice Calc), builds the desktop program in build-e2e and
# drives it on a copy of the demo installation under one virtual screen with xfwm4.
#   scripts/test-e2e.sh [--build DIR] [CASE ...] [--keep]
# --build DIR takes the program from a build folder of the desktop program that exists already
# (CI passes build-qt, which the GUI tests have just built) instead of building build-e2e; the
# other arguments go to tests/e2e/run_e2e.py.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-e2e
if [ "${1:-}" = --build ]; then
    build=${2:?--build needs a folder}
    shift 2
fi
scripts/install-deps.sh --desktop
packages=(xfwm4 xdotool x11-utils x11-xserver-utils imagemagick xdg-utils dbus-daemon claws-mail libreoffice-calc poppler-utils)
scripts/install-packages.sh "${packages[@]}"

if [ "$build" = build-e2e ]; then
    cmake --preset e2e >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target partvane

# The movie layer's browser cannot sandbox itself under root.
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

tests/qt/run-under-xvfb.sh 1024x768 120 \
    dbus-run-session -- tests/e2e/with-window-manager.sh \
    python3 tests/e2e/run_e2e.py --program "$build/src/qt/partvane" "$@"
