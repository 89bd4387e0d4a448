#!/usr/bin/env bash
# Builds the program's libraries for the browser with emscripten:
# build-web.sh [DIR [cmake options...]], DIR build/web by default. Builds the
# wasm libraries first (build-web-deps.sh; a second run is a no-op). Run
# setup-web.sh once before.
set -euo pipefail
. "$(dirname "$0")/web-env.sh"
dir=${1:-$web_root/build/web}
shift $(($# ? 1 : 0))
"$web_root/scripts/build-web-deps.sh"
# pkg-config sees the web prefix alone, so that no host library slips into
# the build.
export PKG_CONFIG_LIBDIR="$web_prefix/lib/pkgconfig" PKG_CONFIG_PATH=
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$web_root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
emcmake cmake -S "$web_root" -B "$dir" -G Ninja -DDRESSLOFT_WEB=ON -DDRESSLOFT_TESTS=OFF "$@" >/dev/null
# Builds on past a file that fails, so that one run shows every failure.
cmake --build "$dir" -j "${JOBS:-6}" -- -k 0
