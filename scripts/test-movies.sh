#!/usr/bin/env bash
# The movie layer's compatibility suite: every movie of the corpus (../shared/movie-corpus, or
# PV_MOVIE_CORPUS) played with and without the layer's preparation must trace the same lines.
# Prints one line per movie that differs and ends with "N passed, N failed". Builds its player in
# build-qt. Extra arguments go to tests/qt/movie/movie_corpus.py (e.g. --only 'getter|depth').
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --desktop
corpus=${PV_MOVIE_CORPUS:-../shared/movie-corpus/avm1}
if [ ! -d "$corpus" ]; then
    echo "test-movies: $corpus: no movie corpus there (set PV_MOVIE_CORPUS to its avm1 folder)" >&2
    exit 1
fi
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="/tmp/runtime-$(id -un)"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi
cmake --preset gui >/dev/null
cmake --build build-qt -j "$(nproc)" --target trace_movies
exec python3 tests/qt/movie/movie_corpus.py --player build-qt/tests/qt/movie/trace_movies \
    --corpus "$corpus" --known tests/qt/movie/known_differences.txt "$@"
