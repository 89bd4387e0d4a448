#!/usr/bin/env bash
# Peak resident memory of the program on the main scene at 540x960 through
# 20 s of fixed-step frames: drawn offscreen (--headless), then in a window
# under xvfb-run for comparison. Usage: bench/headless_rss.sh [BUILD_DIR]
# (default build/release). Prints one line per run; see bench/README.md.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release}/dressloft
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "wait 20" > "$work/script"

# peak LAUNCHER... -- ARGS...: the program's own peak, in MB, started through
# LAUNCHER (nothing, or xvfb-run) with a fresh data folder.
peak() {
  local launcher=()
  while [ "$1" != "--" ]; do launcher+=("$1"); shift; done
  shift
  rm -rf "$work/data"
  "${launcher[@]}" /usr/bin/time -f '%M' -o "$work/rss" "$program" --scene Main --window 540x960 \
    --script "$work/script" --data-dir "$work/data" "$@" >/dev/null 2>"$work/log" ||
    { cat "$work/log" >&2; return 1; }
  echo "$(( $(tail -n 1 "$work/rss") / 1024 )) MB"
}

headless=$(peak -- --headless)
echo "headless: $headless"
windowed=$(SDL_AUDIODRIVER=dummy peak xvfb-run -a --)
echo "windowed (xvfb-run): $windowed"
