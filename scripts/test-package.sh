#!/usr/bin/env bash
# Builds the Debian package of the desktop program, installs it with apt-get as a user would, and
# tries the installed program: its command line, the check of the installed demo, the screenless
# driver, the menu entry, the manual page, and a screenshot of the main window on a virtual screen.
#
#   scripts/test-package.sh [--keep] [--no-build] [--fresh DIR]
#
#   --keep       leave the package installed afterwards (it is removed by default)
#   --no-build   package what the build folder holds without building again
#   --fresh DIR  install and try it in a fresh Debian 12 in DIR (made by debootstrap when DIR
#                holds none yet) instead of on this machine
#
# Runs as root (or with sudo). PV_PACKAGE_BUILD names the build folder (default build-package),
# PV_JOBS the build's parallel jobs (default 2).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PV_PACKAGE_BUILD:-$root/build-package}
jobs=${PV_JOBS:-2}
keep=0
rebuild=1
fresh=""
usage() { echo "usage: $0 [--keep] [--no-build] [--fresh DIR]" >&2; exit 2; }
while (($#)); do
    case "$1" in
        --keep) keep=1 ;;
        --no-build) rebuild=0 ;;
        --fresh) (($# > 1)) || usage; fresh=$(realpath -m "$2"); shift ;;
        -h | --help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "test-package.sh: unknown option $1" >&2; usage ;;
    esac
    shift
done
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

step() { printf '\n== %s\n' "$*"; }
fail() { printf 'test-package.sh: FAILED: %s\n' "$*" >&2; exit 1; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
# A command on the system the package is tried on.
on_target() {
    if [ -n "$fresh" ]; then "${sudo[@]}" chroot "$fresh" "$@"; else "$@"; fi
}

step "tools"
# The desktop program's build needs (Qt 6, WebEngine, the web movie player, Xvfb), then what the
# package and this test use: dpkg-shlibdeps, zlib's headers, xvfb-run.
"${sudo[@]}" "$root/scripts/install-movie-deps.sh"
missing=()
for p in build-essential cmake ninja-build dpkg-dev zlib1g-dev nlohmann-json3-dev libxdo-dev libx11-dev \
    libgl-dev libwayland-dev pkg-config xvfb xauth; do
    installed "$p" || missing+=("$p")
done
if ((${#missing[@]})); then
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ((rebuild)); then
    step "build ($build)"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
        -DPV_BUILD_QT=ON -DPV_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" -j "$jobs"
fi

step "package"
rm -f "$build"/partvane_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/partvane_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack made no package in $build"
echo "$deb"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
dpkg-deb --field "$deb" Depends | grep -qw qt6-wayland || fail "the package does not pull in the Wayland platform (qt6-wayland)"
dpkg-deb --contents "$deb" | awk '{print $6, $7, $8}' | grep -v '/demo/.' | grep -v '/ruffle/.'

cleanup=()
finish() {
    local i
    for ((i = ${#cleanup[@]} - 1; i >= 0; i--)); do eval "${cleanup[i]}" || true; done
}
trap finish EXIT

if [ -n "$fresh" ]; then
    step "a fresh Debian 12 in $fresh"
    if [ ! -x "$fresh/usr/bin/apt-get" ]; then
        installed debootstrap || "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
        "${sudo[@]}" debootstrap --variant=minbase bookworm "$fresh" http://deb.debian.org/debian >/dev/null
    fi
    "${sudo[@]}" mount -t proc proc "$fresh/proc"
    cleanup+=("${sudo[*]} umount '$fresh/proc'")
    "${sudo[@]}" mount --rbind /dev "$fresh/dev"
    "${sudo[@]}" mount --make-rslave "$fresh/dev"
    cleanup+=("${sudo[*]} umount -R '$fresh/dev'")
    "${sudo[@]}" cp /etc/resolv.conf "$fresh/etc/resolv.conf"
    on_target cat /etc/debian_version
    on_target apt-get update -qq
    # The test's own tools, not the program's: the virtual screen.
    on_target env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth \
        >/dev/null
    "${sudo[@]}" cp "$deb" "$fresh/tmp/"
    target_deb=/tmp/$(basename "$deb")
else
    target_deb=$deb
fi

step "install with apt-get"
on_target env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "$target_deb" >/dev/null
((keep)) || cleanup+=("on_target apt-get remove -y -qq partvane >/dev/null")
demo=/usr/share/partvane/demo

step "command line"
[ "$(on_target sh -c 'command -v partvane')" = /usr/bin/partvane ] || fail "partvane is not /usr/bin/partvane"
on_target partvane --version
help_text=$(on_target partvane --help)
grep -q -- '--check' <<<"$help_text" || fail "partvane --help does not list --check"
status=0
usage_text=$(on_target partvane --no-such-option 2>&1 >/dev/null) || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status, not 2"
grep -q '^Usage: partvane' <<<"$usage_text" || fail "an unknown option gave no usage message on standard error"

step "installation check of $demo"
on_target partvane --check "$demo" || fail "partvane --check $demo found something (or is not supported)"
on_target partvane-headless --check "$demo" || fail "partvane-headless --check $demo found something"

step "screenless driver on the installed demo"
answer=$(echo '{"do":"get","state":"CatCount"}' | on_target partvane-headless)
echo "$answer"
case "$answer" in *'"ok":true'*) ;; *) fail "the driver did not answer: $answer" ;; esac

step "menu entry, icon and manual page"
if command -v desktop-file-validate >/dev/null && [ -z "$fresh" ]; then
    desktop-file-validate /usr/share/applications/partvane.desktop || fail "the menu entry does not validate"
fi
on_target test -f /usr/share/applications/partvane.desktop || fail "no menu entry"
on_target test -f /usr/share/icons/hicolor/scalable/apps/partvane.svg || fail "no icon"
manual=$(on_target zcat /usr/share/man/man1/partvane.1.gz) || fail "no manual page"
grep -q '^\.TH PARTVANE 1' <<<"$manual" || fail "the manual page has no title line"

step "the desktop program on a virtual screen"
# Its own runtime folder, as a desktop session gives: the single-copy lock lives there, so a copy
# of the program running elsewhere on this machine does not stop this one.
shots=$(on_target mktemp -d)
on_target chmod 700 "$shots"
on_target env XDG_RUNTIME_DIR="$shots" xvfb-run -a -s "-screen 0 1024x768x24" \
    timeout 180 partvane --screenshot "$shots/main.png" >"${TMPDIR:-/tmp}/pv-screenshot.log" 2>&1 ||
    fail "partvane --screenshot ended with status $? (log: ${TMPDIR:-/tmp}/pv-screenshot.log)"
on_target test -s "$shots/main.png" || fail "no screenshot was saved"
signature=$(on_target head -c 8 "$shots/main.png" | od -An -tx1 | tr -d ' \n')
[ "$signature" = 89504e470d0a1a0a ] || fail "the screenshot is not a PNG picture"
echo "screenshot: ${fresh}$shots/main.png ($(on_target stat -c %s "$shots/main.png") bytes)"

step "passed"
