# Settings the web scripts share; sourced, not run. Everything the web build
# downloads or makes lives under build/web-deps of the checkout, so the
# system's emscripten cache and apt configuration stay untouched.
web_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
web_deps="$web_root/build/web-deps"
web_prefix="$web_deps/prefix"
# Debian's emscripten runs its JS tools with the node on PATH, which is not
# Debian's and does not look for Debian's acorn by itself.
export NODE_PATH=/usr/share/nodejs
# Debian ships its cache frozen; a private cache unfreezes only with the
# variable set and empty (any other value, "0" too, counts as frozen).
export EM_CACHE="$web_deps/em-cache"
export EM_FROZEN_CACHE=
