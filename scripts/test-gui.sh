#!/usr/bin/env bash
# Installs what is needed, builds the desktop program with its tests in build-qt, and runs the
# GUI tests (ctest label "gui"), each under Xvfb when there is no display. Extra arguments go to
# ctest (e.g. -R qt_gui_800x600).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --desktop
jobs=$(nproc)

# The movie layer's browser cannot sandbox itself under root.
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="/tmp/runtime-$(id -un)"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi

cmake -S . -B build-qt -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPV_BUILD_QT=ON >/dev/null
cmake --build build-qt -j "$jobs"
ctest --test-dir build-qt -L gui --output-on-failure "$@"
