#!/usr/bin/env bash
# Installs what is needed, builds, and runs the program on the bundled demo installation.
#   scripts/run.sh [OPTIONS]             the desktop program (options go to it); on a machine with
#                                        no display it runs under Xvfb, saves a screenshot of the
#                                        main window, prints where, and ends
#   scripts/run.sh --headless [ARGS]     the scripted driver instead, one JSON request per line
#                                        on standard input
#   scripts/run.sh --web                 the catalogue in a web browser: builds build-web/site/,
#                                        serves it on a loopback address and prints it; on a
#                                        machine with no display it saves a screenshot of the page
#                                        in headless Chromium, prints where, and ends
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

if [ "${1:-}" = "--headless" ]; then
    shift
    scripts/install-deps.sh
    cmake --preset unit >/dev/null
    cmake --build build -j "$(nproc)" --target partvane-headless
    exec build/partvane-headless --headless "$@" demo
fi

if [ "${1:-}" = "--web" ]; then
    scripts/build-web.sh >/dev/null
    . scripts/serve-web.sh
    serve_web build-web/site
    echo "The catalogue is served at $web_address"
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        echo "Open it in a web browser; Ctrl+C stops the server."
        wait "$web_server"
        exit 0
    fi
    scripts/install-packages.sh chromium
    screenshot="$root/build-web/partvane-web-screenshot.png"
    rm -f "$screenshot"
    node tests/web/screenshot.mjs "$web_address" "$screenshot" 1024x768
    echo "No display: the page in headless Chromium (1024x768) is in $screenshot"
    exit 0
fi

scripts/install-deps.sh --desktop
build=build-desktop
cmake --preset desktop >/dev/null
cmake --build "$build" -j "$(nproc)" --target partvane

# The movie layer's browser cannot sandbox itself under root.
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="/tmp/runtime-$(id -un)"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi

if [ -n "${DISPLAY:-}" ]; then
    exec "$build/src/qt/partvane" "$@" "$root/demo"
fi

screenshot="$root/$build/partvane-screenshot.png"
rm -f "$screenshot"
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
    "$build/src/qt/partvane" --screenshot "$screenshot" "$@" "$root/demo"
echo "No display: ran under Xvfb (1024x768); the main window is in $screenshot"
