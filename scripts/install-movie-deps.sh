#!/usr/bin/env bash
# Installs what the desktop program's movie layer needs: Qt WebEngine and WebChannel from Debian,
# Xvfb for its GUI tests, and the web movie player pinned in package-lock.json (npm ci into
# node_modules/, where the layer finds it). Idempotent: installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(qt6-base-dev qt6-webengine-dev qt6-webchannel-dev xvfb xauth python3)
command -v npm >/dev/null || packages+=(nodejs npm)
scripts/install-packages.sh "${packages[@]}"
# The web movie player: installed again only when it is not the version the lock file pins.
package=node_modules/@ruffle-rs/ruffle
want=$(node -p "require('./package-lock.json').packages['$package'].version")
have=$(node -p "require('./$package/package.json').version" 2>/dev/null || true)
if [ "$want" != "$have" ] || [ ! -f "$package/ruffle.js" ]; then
    npm ci --no-audit --no-fund --loglevel=error
fi
