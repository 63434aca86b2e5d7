#!/bin/sh
# Runs a command on a virtual screen of its own: run-under-xvfb.sh WxH FIRST_DISPLAY COMMAND...
# Uses the first free display number from FIRST_DISPLAY on, and stops that screen afterwards
# whatever the command did.
set -eu
screen=$1
number=$2
shift 2
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 "${screen}x24" -dpi 96 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT INT TERM
tries=0
while [ ! -e "/tmp/.X11-unix/X$number" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
        echo "run-under-xvfb.sh: the virtual screen :$number did not start" >&2
        exit 1
    fi
    sleep 0.05
done
status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
