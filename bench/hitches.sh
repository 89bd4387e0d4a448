#!/usr/bin/env bash
# Frame times of first uses on the main scene at 540x960 in a window under
# xvfb-run (bench/README.md): a script waits 30 frames, opens the skin view
# of the first figure, waits 30 frames, changes the sword, waits, changes it
# again and waits. Every frame runs as fast as it can (the script's fixed
# step), so the time between two swaps is what the frame cost. Per run it
# prints the worst frame after the first, the frame that opened the skin
# view and the frames of the two sword changes. RUNS runs with Mesa's shader
# cache as it is (warm after the first), then RUNS with it switched off
# (every shader variant compiled afresh: a first run on a new machine).
# Usage: bench/hitches.sh [BUILD_DIR] [RUNS]   (default build/release, 5)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/release}/dressloft")
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/shim.so" "$root/bench/first_frame_shim.c" -ldl
# Frame numbers (from 1) as the script runs them: the press of a click
# acts in its frame, the release follows in the next.
printf '%s\n' "frames 30" "tap-figure 0" "frames 30" "click-handler ButtonRandomSwordPressed" \
  "frames 30" "click-handler ButtonRandomSwordPressed" "frames 30" > "$work/script"
open=31 sword1=64 sword2=96
export LC_ALL=C SDL_AUDIODRIVER=dummy

series() {
  for ((i = 0; i < runs; ++i)); do
    rm -rf "$work/data" "$work/swaps"
    mkdir "$work/data"
    DL_SWAPS_OUT=$work/swaps LD_PRELOAD=$work/shim.so xvfb-run -a "$program" --scene Main --window 540x960 \
      --script "$work/script" --data-dir "$work/data" --ads none >/dev/null 2>"$work/log" ||
      { cat "$work/log" >&2; return 1; }
    awk -v open=$open -v s1=$sword1 -v s2=$sword2 '
      { t[NR] = $1 }
      END {
        worst = 0; at = 0
        for (i = 2; i <= NR; ++i) if (t[i] - t[i - 1] > worst) { worst = t[i] - t[i - 1]; at = i }
        printf "  worst after the first: %.1f ms (frame %d); skin view %.1f ms, swords %.1f, %.1f ms\n",
          worst, at, t[open] - t[open - 1], t[s1] - t[s1 - 1], t[s2] - t[s2 - 1]
      }' "$work/swaps"
  done
}

echo "shader cache as it is:"
series
echo "no shader cache (MESA_SHADER_CACHE_DISABLE=true):"
MESA_SHADER_CACHE_DISABLE=true series
