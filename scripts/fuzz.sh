#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz and runs one target, or all in turn, for the given number of seconds each.
#
#   scripts/fuzz.sh fuzz_record_reader 60
#   scripts/fuzz.sh all 600
#
# Each target keeps its corpus in build-fuzz/corpus/TARGET, started from fuzz/corpus/TARGET, the
# demo installation and the test data; crashes land in build-fuzz/crashes/TARGET. Runs at the
# lowest priority with one job; FUZZ_JOBS and FUZZ_ARGS add to the fuzzer's own options.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
target=${1:?usage: scripts/fuzz.sh TARGET|all SECONDS}
seconds=${2:-60}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}

if ! ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -qq --no-install-recommends libclang-rt-14-dev
fi

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPV_BUILD_FUZZ=ON -DPV_SANITIZE=ON -DPV_BUILD_TESTS=OFF >/dev/null
nice -n 19 cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-2}" --target fuzz_all

targets=()
if [[ $target == all ]]; then
    for f in "$build"/fuzz/fuzz_*; do
        [[ -x $f && ! -d $f ]] && targets+=("$(basename "$f")")
    done
else
    targets=("$target")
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

for t in "${targets[@]}"; do
    corpus=$build/corpus/$t
    crashes=$build/crashes/$t
    mkdir -p "$corpus" "$crashes"
    [[ -d fuzz/corpus/$t ]] && cp -n fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
    while read -r f; do
        [[ -n $f ]] && cp -n "$f" "$corpus/seed-$(echo "$f" | tr '/' '_')" 2>/dev/null || true
    done < <(seed_files "$t")
    jobs=()
    [[ ${FUZZ_JOBS:-1} -gt 1 ]] && jobs=(-jobs="$FUZZ_JOBS" -workers="$FUZZ_JOBS")
    dict=()
    [[ -f fuzz/dict/$t.dict ]] && dict=(-dict="fuzz/dict/$t.dict")
    echo "== $t for ${seconds}s"
    # shellcheck disable=SC2086
    nice -n 19 "$build/fuzz/$t" "$corpus" "${dict[@]}" -max_total_time="$seconds" -print_final_stats=1 \
        "${jobs[@]}" -artifact_prefix="$crashes/" -timeout=30 \
        -rss_limit_mb=4096 ${FUZZ_ARGS:-} 2>&1 | tee "$build/$t.log" | grep -E '^(#[0-9]+ +(INITED|DONE|pulse)|stat::|==[0-9]+==|SUMMARY|FUZZ CHECK|artifact)' || true
done
