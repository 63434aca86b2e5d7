#!/usr/bin/env bash
# Pictures of the desktop program for a person to look at: the main window on the demo with its
# movies at 800x600 and 1920x1080, and the Technical Assistant in each of its five views.
#   scripts/screenshots.sh [OUT_DIR]     (default build-qt/screenshots)
# Builds in build-qt as scripts/test-gui.sh does, and prints the pictures' paths.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-qt/screenshots}")
scripts/install-deps.sh --desktop
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="/tmp/runtime-$(id -un)"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi
export QT_QPA_PLATFORM=xcb

cmake --preset gui >/dev/null
cmake --build build-qt -j "$(nproc)" --target partvane test_qt_gui
mkdir -p "$out"

for screen in 800x600 1920x1080; do
    # Each run has its own lock folder: a copy of the program already open would refuse to start.
    runtime=$(mktemp -d)
    XDG_RUNTIME_DIR=$runtime tests/qt/run-under-xvfb.sh "$screen" 200 \
        build-qt/src/qt/partvane --screenshot "$out/main-$screen.png" demo
    rm -rf "$runtime"
done
PV_SCREENSHOT_DIR=$out tests/qt/run-under-xvfb.sh 1024x768 200 \
    build-qt/tests/qt/test_qt_gui --gtest_filter='Screenshots.*' >"$out/techass.log" 2>&1 ||
    { cat "$out/techass.log" >&2; exit 1; }
ls -1 "$out"/*.png
