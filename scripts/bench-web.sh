#!/usr/bin/env bash
# Figures of the web edition beside their floors (see BENCHMARKS.md, "Web edition"): builds the
# site on the demo, serves it on a loopback address and measures in headless Chromium.
#   scripts/bench-web.sh [RUNS]     page loads of each kind (default 5); the medians are printed
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh chromium
scripts/build-web.sh >/dev/null
pidfile=$(mktemp)
address=$(scripts/serve-web.sh build-web/site "$pidfile")
server=$(cat "$pidfile")
rm -f "$pidfile"
trap 'kill "$server" 2>/dev/null || true' EXIT
node tests/web/bench.mjs "$address" build-web/site "${1:-5}"
