#!/bin/sh
# Rebuilds the demo installation's movies (.swf and .krf), codec.exe and the enquiry template
# from their sources in tools/demo. The results are committed, so a fresh clone runs without
# this step; run it after changing a description and commit what it writes.
#   scripts/build-demo-movies.sh          write the files
#   scripts/build-demo-movies.sh --check  only report files that are out of date
set -eu
cd "$(dirname "$0")/.."
exec python3 tools/demo/build_demo.py "$@"
