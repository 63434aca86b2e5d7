#!/usr/bin/env bash
# Serves a folder on a free loopback port with Python's static file server, in the background.
#   scripts/serve-web.sh DIR PIDFILE      prints the address once it answers
set -euo pipefail
dir=$1
pidfile=$2
log=$(mktemp)
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$dir" >"$log" 2>&1 &
echo $! >"$pidfile"
for _ in $(seq 100); do
    port=$(sed -n 's/^Serving HTTP on [0-9.]* port \([0-9]*\).*/\1/p' "$log")
    if [ -n "$port" ]; then
        rm -f "$log"
        echo "http://127.0.0.1:$port/"
        exit 0
    fi
    sleep 0.1
done
echo "$0: the file server did not start: $(cat "$log")" >&2
kill "$(cat "$pidfile")" 2>/dev/null || true
exit 1
