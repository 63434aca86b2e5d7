#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz and runs one target, or all in turn, for the given number of seconds each, or until
# each has run a given number of inputs.
#
#   scripts/fuzz.sh fuzz_record_reader 60
#   scripts/fuzz.sh all 600
#   scripts/fuzz.sh fuzz_krdet,fuzz_krf_ini --runs 10000000
#   scripts/fuzz.sh report               # a HARDENING.md table row per finished long run
#
# Each target keeps its corpus in build-fuzz/corpus/TARGET, started from fuzz/corpus/TARGET, the
# demo installation and the test data; crashes land in build-fuzz/crashes/TARGET (with
# inputs-since-start.PID for the targets that keep the program between inputs). Runs at the
# lowest priority with one job; FUZZ_JOBS and FUZZ_ARGS add to the fuzzer's own options. A timed
# run logs to build-fuzz/TARGET.log, a counted one to build-fuzz/TARGET.runs.log (with its start,
# end and the machine's load); FUZZ_PARALLEL=N runs N targets of a counted run at once.
# FUZZ_NO_BUILD=1 uses the targets as they are built. fuzz/options/TARGET holds options of a target's
# own (such as the longest input worth trying).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
target=${1:?usage: scripts/fuzz.sh TARGET[,TARGET...]|all SECONDS | --runs N, or scripts/fuzz.sh report}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}

# One table row per counted run that has finished: executions, exec/s, edges, corpus, wall time,
# the start, the load (1-minute average) at its start and end, and the crashes it wrote.
if [[ $target == report ]]; then
    for log in "$build"/*.runs.log; do
        [[ -f $log ]] || continue
        t=$(basename "$log" .runs.log)
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
        if [[ -z $runs ]]; then
            echo "| \`$t\` | still running or stopped: $(grep -aoE '^#[0-9]+' "$log" | tail -n 1 || true) so far | | | | | | | |"
            continue
        fi
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
        done_line=$(grep -aE '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
        cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$done_line")
        corp=$(sed -nE 's/.* corp: ([^ ]+).*/\1/p' <<<"$done_line")
        start=$(sed -n 's/^== start \([0-9]*\).*/\1/p' "$log")
        end=$(sed -n 's/^== end \([0-9]*\).*/\1/p' "$log")
        load_start=$(sed -n 's/^== start [0-9]* .*load \([^ ]*\).*/\1/p' "$log")
        load_end=$(sed -n 's/^== end [0-9]* .*load \([^ ]*\).*/\1/p' "$log")
        found=$(find "$build/crashes/$t" -type f -newermt "@$start" ! -name 'slow-unit-*' ! -name 'inputs-since-start.*' 2>/dev/null | wc -l)
        wall=$(((end - start) / 60))
        echo "| \`$t\` | $runs | $rate | $cov | $corp | $wall min | $(date -u -d "@$start" +'%F %H:%M') | $load_start at the start, $load_end at the end | $found |"
    done
    exit 0
fi

runs=
if [[ ${2:-} == --runs ]]; then
    runs=${3:?usage: scripts/fuzz.sh TARGET --runs N}
else
    seconds=${2:-60}
fi

if [[ -z ${FUZZ_NO_BUILD:-} ]]; then
    if ! ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
        export DEBIAN_FRONTEND=noninteractive
        apt-get install -y -qq --no-install-recommends libclang-rt-14-dev
    fi
    cmake --preset fuzz -B "$build" >/dev/null
    nice -n 19 cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-2}" --target fuzz_all
fi

targets=()
if [[ $target == all ]]; then
    for f in "$build"/fuzz/fuzz_*; do
        [[ -x $f && ! -d $f ]] && targets+=("$(basename "$f")")
    done
else
    IFS=, read -r -a targets <<<"$target"
fi

# The starting inputs of each target: its own small corpus plus the real files it reads.
seed_files() {
    case $1 in
        fuzz_krf_ini) find demo tests/data -name krf.ini ;;
        fuzz_krdet) find demo tests/data -name krdet.txt ;;
        fuzz_partvane_ini) find demo tests/data -name Partvane.ini ;;
        fuzz_catalogue_index) find demo tests/data -name 'codec.*' ;;
        fuzz_record_reader) find demo tests/data -name '*.ini' -o -name '*.txt' ;;
        fuzz_swf_inspection | fuzz_movie_prepare) find demo -name '*.swf' | head -n 8 ;;
        *) ;;
    esac
}

# The fuzzer's options for target $1 (after the corpus folder).
fuzz_options() {
    local t=$1
    # One process alone never finds new files in its corpus folder: no need to look every second.
    if [[ ${FUZZ_JOBS:-1} -gt 1 ]]; then
        echo "-jobs=$FUZZ_JOBS -workers=$FUZZ_JOBS"
    else
        echo "-reload=0"
    fi
    [[ -f fuzz/dict/$t.dict ]] && echo "-dict=fuzz/dict/$t.dict"
    [[ -f fuzz/options/$t ]] && cat "fuzz/options/$t"
    echo "-print_final_stats=1 -artifact_prefix=$build/crashes/$t/ -timeout=30 -rss_limit_mb=4096 ${FUZZ_ARGS:-}"
}

# The targets that keep the program from one input to the next leave the inputs since its last
# start beside a failure (fuzz/support/kept_program.h).
history_env() {
    echo "PV_FUZZ_HISTORY=$build/crashes/$1/inputs-since-start"
}

prepare_corpus() {
    local t=$1 corpus=$build/corpus/$1
    mkdir -p "$corpus" "$build/crashes/$t"
    [[ -d fuzz/corpus/$t ]] && cp -n fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
    while read -r f; do
        [[ -n $f ]] && cp -n "$f" "$corpus/seed-$(echo "$f" | tr '/' '_')" 2>/dev/null || true
    done < <(seed_files "$t")
}

# A counted run of target $1, logged with its start, end and load.
counted_run() {
    local t=$1 log=$build/$1.runs.log
    {
        echo "== start $(date -u +%s) $(date -u '+%F %T') load $(cut -d' ' -f1-3 /proc/loadavg)"
        # shellcheck disable=SC2046
        # At the lowest priority other work can hold a run for half a minute: only an input that
        # takes minutes counts as hanging.
        env "$(history_env "$t")" nice -n 19 "$build/fuzz/$t" "$build/corpus/$t" $(fuzz_options "$t") \
            -runs="$runs" -timeout=300 2>&1 || true
        echo "== end $(date -u +%s) $(date -u '+%F %T') load $(cut -d' ' -f1-3 /proc/loadavg)"
    } >"$log"
    echo "== $t: $(grep -E '^stat::number_of_executed_units' "$log" || echo 'no final figures') ($log)"
}

if [[ -n $runs ]]; then
    for t in "${targets[@]}"; do prepare_corpus "$t"; done
    for t in "${targets[@]}"; do
        while (($(jobs -rp | wc -l) >= ${FUZZ_PARALLEL:-1})); do wait -n || true; done
        echo "== $t until $runs inputs"
        counted_run "$t" &
    done
    wait
    exit 0
fi

for t in "${targets[@]}"; do
    prepare_corpus "$t"
    echo "== $t for ${seconds}s"
    # shellcheck disable=SC2046
    env "$(history_env "$t")" nice -n 19 "$build/fuzz/$t" "$build/corpus/$t" $(fuzz_options "$t") -max_total_time="$seconds" \
        2>&1 | tee "$build/$t.log" | grep -E '^(#[0-9]+ +(INITED|DONE|pulse)|stat::|==[0-9]+==|SUMMARY|FUZZ CHECK|artifact)' || true
done
