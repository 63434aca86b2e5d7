#!/usr/bin/env bash
# Builds the benchmarks in Release, runs them on a catalogue at its limits and prints every
# figure with its floor, the ratio and the target. See BENCHMARKS.md.
#
#   scripts/bench.sh [--repetitions N] [--runs N] [--build DIR] [--filter REGEX] [--no-desktop]
#
#   --repetitions N  Google Benchmark repetitions of each benchmark (default 5)
#   --runs N         start-ups of the whole program to time (default 20)
#   --build DIR      build folder (default build-bench)
#   --filter REGEX   only the benchmarks whose names match; skips the whole-program figures
#   --no-desktop     skip scripts/bench-desktop.sh (it builds the desktop program first)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

repetitions=5
runs=20
build=build-bench
filter=
desktop=yes
while (($#)); do
    case $1 in
        --repetitions) repetitions=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        --filter) filter=$2; shift 2 ;;
        --no-desktop) desktop=no; shift ;;
        -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "bench.sh: unknown option $1" >&2; exit 2 ;;
    esac
done

scripts/install-deps.sh
if [[ ! -x /usr/bin/time ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends time
fi

# -O2 rather than CMake's -O3: it is what the project ships (RelWithDebInfo), and GCC 12 at -O3
# reports false -Wrestrict and -Wmaybe-uninitialized warnings inside libstdc++, which the preset's
# warnings-as-errors would stop.
cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" --target partvane-bench partvane-headless -j "$(nproc)"

install_dir=$root/$build/bench/limit-install
results=$root/$build/bench-results.json
program_figures=$root/$build/bench-program.tsv
headless=$root/$build/partvane-headless

echo
echo "== Machine"
echo "cores: $(nproc); CPU: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
echo "memory: $(awk '/^MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo); load before: $(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "== Benchmarks ($repetitions repetitions each)"
"$build/bench/partvane-bench" --benchmark_repetitions="$repetitions" \
    --benchmark_filter="${filter:-.}" \
    --benchmark_out="$results" --benchmark_out_format=json >"$build/bench-console.txt"
echo "console output: $build/bench-console.txt"

# -- whole program: start-up to the end of the main window's load, against --version
# Wall time of each run in milliseconds, one line per run.
wall_times() {
    if command -v hyperfine >/dev/null; then
        local json
        json=$(mktemp)
        hyperfine --runs "$runs" --warmup 2 --export-json "$json" -N -- "$*" >/dev/null
        python3 -c 'import json, sys; [print(t * 1000) for t in json.load(open(sys.argv[1]))["results"][0]["times"]]' "$json"
        rm -f "$json"
    else
        local i start
        for ((i = 0; i < 2; ++i)); do "$@" </dev/null >/dev/null; done  # warm the page cache
        for ((i = 0; i < runs; ++i)); do
            start=$EPOCHREALTIME
            "$@" </dev/null >/dev/null
            echo "$EPOCHREALTIME $start" | awk '{ printf "%.3f\n", ($1 - $2) * 1000 }'
        done
    fi
}

# CPU time (user and system) of each run in milliseconds, where perf is installed: on a busy
# machine it shows the program's own cost when the wall clock also counts waiting for a core.
cpu_times() {
    local i out
    out=$(mktemp)
    for ((i = 0; i < runs; ++i)); do
        perf stat -x, -e task-clock -o "$out" -- "$@" </dev/null >/dev/null
        awk -F, '/task-clock/ { print $1 }' "$out"
    done
    rm -f "$out"
}

# Peak resident memory of each run in MiB.
peak_rss() {
    local i out
    out=$(mktemp)
    for ((i = 0; i < 5; ++i)); do
        /usr/bin/time -v -o "$out" "$@" </dev/null >/dev/null
        awk -F': ' '/Maximum resident set size/ { printf "%.2f\n", $2 / 1024 }' "$out"
    done
    rm -f "$out"
}

if [[ -z $filter ]]; then
    echo
    echo "== Whole program ($runs start-ups$(command -v hyperfine >/dev/null && echo ', hyperfine'))"
    {
        echo "start-up_wall ms $(wall_times "$headless" --headless "$install_dir" | tr '\n' ' ')"
        echo "start-up_wall_floor ms $(wall_times "$headless" --version | tr '\n' ' ')"
        if command -v perf >/dev/null; then
            echo "start-up_CPU ms $(cpu_times "$headless" --headless "$install_dir" | tr '\n' ' ')"
            echo "start-up_CPU_floor ms $(cpu_times "$headless" --version | tr '\n' ' ')"
        fi
        echo "start-up_peak_RSS MB $(peak_rss "$headless" --headless "$install_dir" | tr '\n' ' ')"
        echo "start-up_peak_RSS_floor MB $(peak_rss "$headless" --version | tr '\n' ' ')"
    } >"$program_figures"
    echo "floor: the same program started with --version"
fi

echo
echo "== Figures"
if [[ -z $filter ]]; then
    python3 bench/summarise.py "$results" --program "$program_figures"
else
    python3 bench/summarise.py "$results"
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

if [[ -n $filter || $desktop == no ]]; then
    :
elif [[ -x scripts/bench-desktop.sh ]]; then
    echo
    echo "== Desktop program (scripts/bench-desktop.sh, on the demo installation)"
    scripts/bench-desktop.sh
else
    echo
    echo "(no scripts/bench-desktop.sh: no desktop figures)"
fi
