#!/usr/bin/env bash
# Installs what the web build needs: Debian's emscripten, Chromium and
# puppeteer-core to drive it (the npm package alone, no browser download),
# dpkg-dev to unpack source packages, python3 for a local server. Installs
# nothing that is already there. Run as root (or with sudo) on Debian 12.
set -euo pipefail
. "$(dirname "$0")/web-env.sh"

packages=(emscripten chromium dpkg-dev python3)
"$(dirname "$0")/install-packages.sh" --no-install-recommends "${packages[@]}"

# The private cache starts as a copy of Debian's prebuilt one (libc, libc++,
# the GL and fetch libraries); an empty cache would rebuild each system
# library on first use. The stamp is the last file of a complete cache.
if [ ! -e "$EM_CACHE/sysroot_install.stamp" ]; then
  debian_cache="$(dirname "$(readlink -f "$(command -v emcc)")")/cache"
  rm -rf "$EM_CACHE" && mkdir -p "$EM_CACHE"
  cp -a "$debian_cache/." "$EM_CACHE/"
fi

# puppeteer-core 25 and later need Node 22; 24 runs on the Node 20 here.
node_dir="$web_deps/node"
if [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
  mkdir -p "$node_dir"
  [ -f "$node_dir/package.json" ] || echo '{"private": true}' >"$node_dir/package.json"
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$node_dir" --no-audit --no-fund --silent puppeteer-core@24
fi
