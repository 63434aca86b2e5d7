#!/usr/bin/env bash
# Figures of the web edition beside their floors (see BENCHMARKS.md, "Web edition"): builds the
# site on the demo, serves it on a loopback address and measures in headless Chromium; the start
# on the limit catalogue is measured beside the native program's (the benchmarks' build).
#   scripts/bench-web.sh [RUNS]     page loads of each kind (default 5); the medians are printed
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
scripts/install-packages.sh chromium
scripts/install-deps.sh >/dev/null
scripts/build-web.sh >/dev/null

# The native start on the limit catalogue, which the benchmarks' build writes.
cmake --preset bench >/dev/null
cmake --build build-bench --target partvane-bench -j "$(nproc)" >/dev/null
native=$(build-bench/bench/partvane-bench --benchmark_filter='^LimitStart$' \
    --benchmark_repetitions="$runs" --benchmark_format=json 2>/dev/null |
    python3 -c 'import json, statistics, sys
runs = [b["real_time"] for b in json.load(sys.stdin)["benchmarks"] if b.get("run_type") == "iteration"]
print(statistics.median(runs))')

# The site served with the limit catalogue beside the demo's.
served=build-web/bench-site
rm -rf "$served"
mkdir -p "$served"
for entry in build-web/site/*; do ln -s "$(realpath "$entry")" "$served/"; done
ln -s "$(realpath build-bench/bench/limit-install)" "$served/limit"
(cd "$served/limit/" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$served/limit-files.txt"

. scripts/serve-web.sh
serve_web "$served"
node tests/web/bench.mjs "$web_address" "$served" "$runs" "$native"
