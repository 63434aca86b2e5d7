# Serves a folder on a free loopback port with Python's static file server, in the background of
# the script that sources this file, until that script ends.
#   . scripts/serve-web.sh && serve_web DIR     sets web_address and web_server (the server's pid)
serve_web() {
    local log port
    log=$(mktemp)
    python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$1" >"$log" 2>&1 &
    web_server=$!
    trap 'kill "$web_server" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do
        port=$(sed -n 's/^Serving HTTP on [0-9.]* port \([0-9]*\).*/\1/p' "$log")
        if [ -n "$port" ]; then
            rm -f "$log"
            web_address="http://127.0.0.1:$port/"
            return 0
        fi
        sleep 0.1
    done
    echo "serve-web: the file server did not start: $(cat "$log")" >&2
    return 1
}
