#!/usr/bin/env bash
# Sets up, builds and starts the program in a window (under a virtual X
# display when there is no display). Extra arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DDRESSLOFT_TESTS=OFF
exe="$root/build/release/dressloft"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
echo "no display: starting under xvfb-run"
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" "$@"
