#!/usr/bin/env bash
# The desktop program as a native client of real Wayland compositors, both headless: sway, which
# lists its windows to clients and takes keys from a virtual keyboard, and weston, which does
# neither. On each: the GUI tests that concern the session (which view of other windows the
# program chose, hand-overs, a modal box in front of the window it blocks, the outside-program
# waits), the mail hand-over to Claws Mail and (on sway) the rows pasted into LibreOffice Calc, both
# run as native clients, and the program stopped by each signal. Compositors refuse root, so everything runs as an unprivileged user made for it.
#   scripts/test-wayland.sh [--build DIR]
# --build DIR uses a build folder of the desktop program that exists already (CI passes build-qt).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=build-qt
if [ "${1:-}" = --build ]; then
    build=${2:?--build needs a folder}
    shift 2
fi
scripts/install-deps.sh --desktop
# libreoffice-gtk3 lets Calc run as a native Wayland client.
scripts/install-packages.sh sway weston claws-mail xdg-utils dbus-daemon libreoffice-calc libreoffice-gtk3
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake --preset gui -B "$build" >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target partvane test_qt_gui
build=$(cd "$build" && pwd)

user=partvane-wayland
if [ "$(id -u)" = 0 ]; then
    id -u "$user" >/dev/null 2>&1 || useradd --system --create-home --shell /usr/sbin/nologin "$user"
    as_user() { runuser -u "$user" -- "$@"; }
    # Only in a background subshell, which it becomes: stopping that stops the compositor.
    exec_as_user() { exec setpriv --reuid="$user" --regid="$user" --init-groups "$@"; }
else
    user=$(id -un)
    as_user() { "$@"; }
    exec_as_user() { exec "$@"; }
fi
work=$(mktemp -d /tmp/partvane-wayland-XXXXXX)
chmod 755 "$work"
chown "$user" "$work"
compositor=""
cleanup() {
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

failed=()
# Starts a compositor as the user with its socket in a runtime folder of its own:
#   start_compositor NAME COMMAND...
start_compositor() {
    local name=$1
    shift
    runtime="$work/$name-runtime"
    mkdir -m 700 "$runtime"
    chown "$user" "$runtime"
    exec_as_user env HOME="$work" XDG_RUNTIME_DIR="$runtime" "$@" >"$work/$name.log" 2>&1 &
    compositor=$!
    local tries=0 socket
    display=""
    until [ -n "$display" ]; do
        for socket in "$runtime"/wayland-*; do
            if [ -S "$socket" ]; then display=$(basename "$socket"); fi
        done
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ] || ! kill -0 "$compositor" 2>/dev/null; then
            echo "test-wayland.sh: $name did not start:" >&2
            cat "$work/$name.log" >&2
            exit 1
        fi
        [ -n "$display" ] || sleep 0.1
    done
}

stop_compositor() {
    kill "$compositor" 2>/dev/null || true
    wait "$compositor" 2>/dev/null || true
    compositor=""
}

# The programs under test run as the user too where it can read the tree (a checkout under a
# private home cannot be); a compositor does not mind a client of another user.
clients_as=as_user
if ! as_user test -r "$root/demo/krf.ini" -a -x "$build/tests/qt/test_qt_gui"; then
    clients_as=""
fi

# A command as the user, a client of the running compositor, in a session bus of its own.
client() {
    $clients_as env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$display" \
        QT_QPA_PLATFORM=wayland GDK_BACKEND=wayland SAL_USE_VCLPLUGIN=gtk3 QTWEBENGINE_DISABLE_SANDBOX=1 \
        LANG=C.UTF-8 "$@" \
        dbus-run-session -- "${command[@]}"
}

# run_checks NAME SESSION: the checks on the running compositor, SESSION the view expected.
run_checks() {
    local name=$1 session=$2
    printf '\n== %s\n' "$name"
    local tests="Session.*:WaylandMail.*:WaylandSpreadsheet.*"
    if [ "$session" != none ]; then tests="$tests:OutsidePrograms.*"; fi
    command=("$build/tests/qt/test_qt_gui" "--gtest_filter=$tests")
    client PV_EXPECT_SESSION="$session" PV_MAIL_HANDOVER=1 PV_SPREADSHEET_HANDOVER=1 || failed+=("$name: GUI tests")
    command=(python3 "$root/tests/qt/quit_signals_test.py" "$build/src/qt/partvane" "$root/demo")
    client || failed+=("$name: signals")
}

# The user's mailto: handler is Claws Mail, set up to open a compose window at once; .xls files
# open in Calc, which shows no tip dialog.
mkdir -p "$work/home"
(cd tests/e2e && HOME="$work/home" python3 -c "if True:
    import os, pathlib, subprocess, mailer, spreadsheet
    home = pathlib.Path(os.environ['HOME'])
    mailer.set_up_claws_mail(home, dict(os.environ))
    spreadsheet.set_up_calc(home)
    subprocess.run(['xdg-mime', 'default', 'libreoffice-calc.desktop', 'application/vnd.ms-excel'], check=True)")
chown -R "$user" "$work/home"

cat >"$work/sway.conf" <<'CONF'
xwayland disable
output HEADLESS-1 resolution 1024x768
CONF
start_compositor sway env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/sway.conf"
run_checks "sway (windows listed)" wayland
stop_compositor

start_compositor weston weston --backend=headless-backend.so --socket=wayland-pv --idle-time=0 \
    --width=1024 --height=768
run_checks "weston (no window list)" none
stop_compositor

if ((${#failed[@]})); then
    printf 'test-wayland.sh: FAILED: %s\n' "${failed[@]}" >&2
    exit 1
fi
echo "test-wayland.sh: all passed"
