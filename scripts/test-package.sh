#!/usr/bin/env bash
# Builds the Debian package of the desktop program, installs it with apt-get as a user would, and
# tries the installed program: its command line, the check of the installed demo, the screenless
# driver, the menu entry, the manual page, and a screenshot of the main window on a virtual screen.
#
#   scripts/test-package.sh [--keep] [--no-build]
#
#   --keep       leave the package installed afterwards (it is removed by default)
#   --no-build   package what the build folder holds without building again
#
# Runs as root (or with sudo). PV_PACKAGE_BUILD names the build folder (default build-package),
# PV_JOBS the build's parallel jobs (default 2).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PV_PACKAGE_BUILD:-$root/build-package}
jobs=${PV_JOBS:-2}
keep=0
rebuild=1
for arg in "$@"; do
    case "$arg" in
        --keep) keep=1 ;;
        --no-build) rebuild=0 ;;
        -h | --help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "test-package.sh: unknown option $arg" >&2; echo "usage: $0 [--keep] [--no-build]" >&2; exit 2 ;;
    esac
done
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

step() { printf '\n== %s\n' "$*"; }
fail() { printf 'test-package.sh: FAILED: %s\n' "$*" >&2; exit 1; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

step "tools"
# The desktop program's build needs (Qt 6, WebEngine, the web movie player, Xvfb), then what the
# package and this test use: dpkg-shlibdeps, zlib's headers, xvfb-run.
"${sudo[@]}" "$root/scripts/install-movie-deps.sh"
missing=()
for p in build-essential cmake ninja-build dpkg-dev zlib1g-dev nlohmann-json3-dev libxdo-dev libx11-dev \
    libgl-dev xvfb xauth; do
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
dpkg-deb --contents "$deb" | awk '{print $6, $7, $8}' | grep -v '/demo/.' | grep -v '/ruffle/.'

step "install with apt-get"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "$deb"
remove() { ((keep)) || "${sudo[@]}" apt-get remove -y -qq partvane >/dev/null; }
trap remove EXIT
demo=/usr/share/partvane/demo

step "command line"
[ "$(command -v partvane)" = /usr/bin/partvane ] || fail "partvane is not /usr/bin/partvane"
partvane --version
partvane --help | grep -q -- '--check' || fail "partvane --help does not list --check"
status=0
partvane --no-such-option 2>/tmp/pv-usage.$$ || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status, not 2"
grep -q '^Usage: partvane' /tmp/pv-usage.$$ || fail "an unknown option gave no usage message on standard error"
rm -f /tmp/pv-usage.$$

step "installation check of $demo"
partvane --check "$demo" || fail "partvane --check $demo found something (or is not supported)"
partvane-headless --check "$demo" || fail "partvane-headless --check $demo found something"

step "screenless driver on the installed demo"
answer=$(echo '{"do":"get","state":"CatCount"}' | partvane-headless)
echo "$answer"
case "$answer" in *'"ok":true'*) ;; *) fail "the driver did not answer: $answer" ;; esac

step "menu entry, icon and manual page"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate /usr/share/applications/partvane.desktop || fail "the menu entry does not validate"
fi
[ -f /usr/share/applications/partvane.desktop ] || fail "no menu entry"
[ -f /usr/share/icons/hicolor/scalable/apps/partvane.svg ] || fail "no icon"
[ -f /usr/share/man/man1/partvane.1.gz ] || fail "no manual page"
zcat /usr/share/man/man1/partvane.1.gz | grep -q '^\.TH PARTVANE 1' || fail "the manual page has no title line"

step "the desktop program on a virtual screen"
shots=$(mktemp -d)
chmod 755 "$shots"
xvfb-run -a -s "-screen 0 1024x768x24" timeout 180 partvane --screenshot "$shots/main.png" ||
    fail "partvane --screenshot ended with status $?"
[ -s "$shots/main.png" ] || fail "no screenshot was saved"
[ "$(head -c 8 "$shots/main.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "the screenshot is not a PNG picture"
echo "screenshot: $shots/main.png ($(stat -c %s "$shots/main.png") bytes)"

step "passed"
