#!/usr/bin/env bash
# Measures the desktop program on the demo installation (a benchmark, not a test):
#   start-up  from launch until the frame movie, the page and the bottom bar show   target 2 s
#             (and the processor time all its processes spent to get there, which a loaded
#             machine changes far less than the wall clock)
#   memory    peak proportional set size of the program and its helper processes   target 500 MB
#   idle CPU  while nothing moves, after start-up has settled                       target 10 % of one core
# Builds like scripts/run.sh (in build-desktop); runs under Xvfb when there is no display.
# Options: --runs N (start-up runs, default 3), --idle SECONDS (default 10), --build DIR (build
# folder, default build-desktop).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=3
idle=10
build=build-desktop
while (($#)); do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        --idle) idle=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        *) echo "usage: $0 [--runs N] [--idle SECONDS] [--build DIR]" >&2; exit 2 ;;
    esac
done

scripts/install-deps.sh --desktop >/dev/null
cmake --preset desktop -B "$build" >/dev/null
cmake --build "$build" -j 2 --target partvane >/dev/null
program="$root/$build/src/qt/partvane"

if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
scratch=$(mktemp -d)
export XDG_RUNTIME_DIR="$scratch/runtime"   # its own single-copy lock
mkdir -m 700 "$XDG_RUNTIME_DIR"

xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 150 199); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        break
    done
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
fi

now_ms() { date +%s%3N; }

# The program and every process it started (the movie layer's browser processes).
tree() {
    local pids=("$1") all=("$1")
    while ((${#pids[@]})); do
        local next=()
        for p in "${pids[@]}"; do
            while read -r child; do [ -n "$child" ] && next+=("$child"); done < <(ps -o pid= --ppid "$p" 2>/dev/null | tr -d ' ')
        done
        all+=("${next[@]}")
        pids=("${next[@]}")
    done
    echo "${all[@]}"
}

pss_kb() {
    local total=0 kb
    for p in $(tree "$1"); do
        kb=$(awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup" 2>/dev/null || true)
        total=$((total + ${kb:-0}))
    done
    echo "$total"
}

cpu_ticks() {
    local total=0 t
    for p in $(tree "$1"); do
        t=$(awk '{print $14 + $15}' "/proc/$p/stat" 2>/dev/null || true)
        total=$((total + ${t:-0}))
    done
    echo "$total"
}

startups=()
startup_cpu=()
peak_kb=0
idle_percent=""
for run in $(seq "$runs"); do
    log="$scratch/run$run.log"
    start=$(now_ms)
    "$program" --report-started "$root/demo" 2>"$log" &
    app_pid=$!
    started=""
    deadline=$((start + 30000))
    while [ -z "$started" ] && [ "$(now_ms)" -lt "$deadline" ] && kill -0 "$app_pid" 2>/dev/null; do
        kb=$(pss_kb "$app_pid"); ((kb > peak_kb)) && peak_kb=$kb
        started=$(awk '/^PV_STARTED / {print $2; exit}' "$log")
        [ -z "$started" ] && sleep 0.05
    done
    if [ -n "$started" ]; then
        startups+=($((started - start)))
        # Processor time the program and its helpers took to get there: unlike the wall clock,
        # it hardly depends on what else the machine runs.
        startup_cpu+=($(( $(cpu_ticks "$app_pid") * 1000 / $(getconf CLK_TCK) )))
    else
        echo "run $run: the first movies did not show within 30 s (see below)" >&2
        grep -v '^ ' "$log" | tail -5 >&2 || true
    fi
    if ((run == runs)); then
        # Settle (a player whose movie stands still is suspended within a few seconds), then count
        # the CPU time spent while nothing moves (nothing sampled meanwhile: reading a process's
        # memory map costs it time too).
        for _ in $(seq 50); do kb=$(pss_kb "$app_pid"); ((kb > peak_kb)) && peak_kb=$kb; sleep 0.1; done
        ticks_before=$(cpu_ticks "$app_pid"); t_before=$(now_ms)
        sleep "$idle"
        ticks_after=$(cpu_ticks "$app_pid"); t_after=$(now_ms)
        kb=$(pss_kb "$app_pid"); ((kb > peak_kb)) && peak_kb=$kb
        hz=$(getconf CLK_TCK)
        idle_percent=$(awk -v d=$((ticks_after - ticks_before)) -v hz="$hz" -v ms=$((t_after - t_before)) \
            'BEGIN { printf "%.1f", 100 * d / hz / (ms / 1000) }')
    fi
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
done

verdict() { if awk -v v="$1" -v t="$2" 'BEGIN { exit !(v <= t) }'; then echo "within target"; else echo "OVER TARGET"; fi; }
echo "Desktop program on the demo installation (${runs} start-ups, ${idle} s idle, screen ${DISPLAY}," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end)"
if ((${#startups[@]})); then
    sorted=$(printf '%s\n' "${startups[@]}" | sort -n | tr '\n' ' ')
    median=$(printf '%s\n' "${startups[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}')
    echo "  start-up to first movies: median ${median} ms (runs: ${sorted% }) - target 2000 ms: $(verdict "$median" 2000)"
    cpu_sorted=$(printf '%s\n' "${startup_cpu[@]}" | sort -n | tr '\n' ' ')
    cpu_median=$(printf '%s\n' "${startup_cpu[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}')
    echo "  processor time to first movies (all processes): median ${cpu_median} ms (runs: ${cpu_sorted% })"
else
    echo "  start-up to first movies: not reached in any run - target 2000 ms: OVER TARGET"
fi
peak_mb=$(awk -v kb="$peak_kb" 'BEGIN { printf "%.0f", kb / 1024 }')
echo "  peak memory (PSS, all processes): ${peak_mb} MB - target 500 MB: $(verdict "$peak_mb" 500)"
echo "  CPU while idle: ${idle_percent} % of one core - target 10 %: $(verdict "$idle_percent" 10)"
