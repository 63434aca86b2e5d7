#!/usr/bin/env bash
# Installs the Debian packages needed to build and test. Idempotent: installs only what is missing.
#   scripts/install-deps.sh            the core, the headless driver and the unit tests
#   scripts/install-deps.sh --desktop  also the desktop program (Qt 6, X11 keystrokes, Xvfb for
#                                      its GUI tests) and the movie layer's web player
set -euo pipefail
desktop=0
for arg in "$@"; do
    case "$arg" in
        --desktop) desktop=1 ;;
        *) echo "usage: $0 [--desktop]" >&2; exit 2 ;;
    esac
done

packages=(build-essential cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev zlib1g-dev)

# -- desktop section: only with --desktop, so the unit-test path stays light. The movie layer's
#    own needs (Qt WebEngine, Xvfb, the web movie player) are scripts/install-movie-deps.sh's.
if ((desktop)); then
    # poppler-utils: the GUI tests read printed forms back with pdftotext.
    packages+=(qt6-base-dev libgl-dev libxdo-dev libx11-dev xvfb xauth fonts-dejavu-core poppler-utils)
    # Other programs' windows on a Wayland compositor; qt6-wayland runs the program there.
    packages+=(libwayland-dev pkg-config qt6-wayland)
fi

"$(dirname "$0")/install-packages.sh" "${packages[@]}"

if ((desktop)); then
    "$(dirname "$0")/install-movie-deps.sh"
fi
