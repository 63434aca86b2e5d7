#!/bin/sh
# Runs a command with xfwm4 managing the windows of $DISPLAY (the program raises other programs'
# windows through the window manager), and stops it afterwards.
set -eu
xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT INT TERM
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$wm" 2>/dev/null; then
        echo "with-window-manager.sh: xfwm4 did not start" >&2
        exit 1
    fi
    sleep 0.1
done
status=0
"$@" || status=$?
exit "$status"
