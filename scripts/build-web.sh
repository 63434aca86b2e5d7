#!/usr/bin/env bash
# Builds the catalogue for web browsers: the program compiled to WebAssembly (Debian's Emscripten)
# with its page, the movie page and the web movie player, into build-web/site/, with a copy of an
# installation as site/catalogue/ and the list of its files as site/catalogue-files.txt.
#   scripts/build-web.sh [INSTALL_DIR]     the installation to copy (default: the demo)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
catalogue=$(realpath "${1:-demo}")
[ -f "$catalogue/krf.ini" ] || { echo "$0: $catalogue: not an installation (no krf.ini)" >&2; exit 2; }

packages=(emscripten node-acorn cmake ninja-build nlohmann-json3-dev)
command -v npm >/dev/null || packages+=(nodejs npm)
scripts/install-packages.sh "${packages[@]}"
# The page's libraries and the web movie player, as package-lock.json pins them.
for need in node_modules/@ruffle-rs/ruffle/ruffle.js node_modules/pako/dist/pako.min.js \
            node_modules/xlsx/dist/xlsx.full.min.js node_modules/playwright-core/package.json; do
    [ -f "$need" ] || { npm ci --no-audit --no-fund --loglevel=error; break; }
done

# Emscripten's tools run on node and find Debian's acorn there; its cache must be writable.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -w /usr/share/emscripten/cache ]; then
    export EM_CACHE="$root/build-web/em-cache"
    [ -d "$EM_CACHE" ] || { mkdir -p build-web && cp -r /usr/share/emscripten/cache "$EM_CACHE"; }
fi
if command -v ccache >/dev/null; then export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$root"; fi

emcmake cmake -S src/web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-web -j 2 --target partvane

site=build-web/site
rm -rf "$site"
mkdir -p "$site/movie" "$site/lib" "$site/ruffle"
cp src/web/page/index.html src/web/page/app.js src/web/page/app.css build-web/partvane.js build-web/partvane.wasm "$site/"
cp src/qt/movie/page/layer.js src/qt/movie/page/print.js "$site/movie/"
cp node_modules/pako/dist/pako.min.js node_modules/xlsx/dist/xlsx.full.min.js "$site/lib/"
find node_modules/@ruffle-rs/ruffle -maxdepth 1 -type f \( -name '*.js' -o -name '*.wasm' \) \
    -exec cp {} "$site/ruffle/" \;
cp -r "$catalogue" "$site/catalogue"
(cd "$site/catalogue" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$site/catalogue-files.txt"
echo "$site"
