#!/usr/bin/env bash
# Builds the program for the browser with emscripten into DIR/app (the page,
# dressloft.js/.wasm/.data): build-web.sh [DIR [cmake options...]], DIR
# build/web by default. The assets come from a desktop build of the
# generators alone (build/web-assets); the wasm libraries from
# build-web-deps.sh (a second run of either is a no-op). Run setup.sh and
# setup-web.sh once before.
set -euo pipefail
. "$(dirname "$0")/web-env.sh"
dir=${1:-$web_root/build/web}
shift $(($# ? 1 : 0))
"$web_root/scripts/build-web-deps.sh"
# The generators run on this machine; the desktop build's tests, benchmarks
# and program are not needed for them.
cmake -S "$web_root" -B "$web_root/build/web-assets" -G Ninja -DDRESSLOFT_TESTS=OFF >/dev/null
cmake --build "$web_root/build/web-assets" --target assets
# pkg-config sees the web prefix alone, so that no host library slips into
# the build.
export PKG_CONFIG_LIBDIR="$web_prefix/lib/pkgconfig" PKG_CONFIG_PATH=
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$web_root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
emcmake cmake -S "$web_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRESSLOFT_WEB=ON -DDRESSLOFT_TESTS=OFF \
  -DDRESSLOFT_WEB_ASSETS="$web_root/build/web-assets/assets" "$@" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
