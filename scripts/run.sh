#!/usr/bin/env bash
# Installs what is needed, builds, and runs the program on the bundled demo installation.
# Extra arguments go to the program; with none it runs the headless driver, reading one JSON
# request per line on standard input.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target partvane-headless
exec build/partvane-headless --headless "$@" demo
