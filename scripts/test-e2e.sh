#!/usr/bin/env bash
# The end-to-end suite: installs what it needs (the desktop program's build needs, a window
# manager, xdotool, Claws Mail and LibreOffice Calc), builds the desktop program in build-e2e and
# drives it on a copy of the demo installation under one virtual screen with xfwm4. Extra
# arguments go to tests/e2e/run_e2e.py (case names, --keep).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --desktop
packages=(xfwm4 xdotool x11-utils imagemagick xdg-utils dbus dbus-x11 claws-mail libreoffice-calc poppler-utils)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build-e2e -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPV_BUILD_QT=ON -DPV_BUILD_TESTS=OFF >/dev/null
cmake --build build-e2e -j "$(nproc)" --target partvane

tests/qt/run-under-xvfb.sh 1024x768 120 \
    dbus-run-session -- tests/e2e/with-window-manager.sh \
    python3 tests/e2e/run_e2e.py --program build-e2e/src/qt/partvane "$@"
