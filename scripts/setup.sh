#!/usr/bin/env bash
# Installs the Debian packages the build and tests need; installs nothing
# that is already there. Run as root (or with sudo) on Debian 12.
set -euo pipefail

packages=(
  g++ clang cmake ninja-build pkg-config git ccache
  libspng-dev zlib1g-dev libzip-dev nlohmann-json3-dev libglm-dev
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libcurl4-openssl-dev
  xvfb xauth xdg-utils xdg-user-dirs time
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
)

"$(dirname "$0")/install-packages.sh" "${packages[@]}"
