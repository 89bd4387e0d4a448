#!/usr/bin/env bash
# Start-up of the program on the main scene at 540x960 (bench/README.md):
# the time from exec to the first frame handed to the window system, RUNS
# times in a window under xvfb-run and RUNS times headless (min, median,
# max), after one run of each that warms Mesa's shader cache; then the
# proportional set size (PSS) of a windowed run after 3 s of frames.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (default build/release, 11)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/release}/dressloft")
runs=${2:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/shim.so" "$root/bench/first_frame_shim.c" -ldl
echo "frames 2" > "$work/short"
echo "wait-real 6" > "$work/long"
# One data folder throughout: every measured run is a repeat start, which
# saves the play count as every start does.
mkdir -p "$work/data"
export LC_ALL=C SDL_AUDIODRIVER=dummy PROGRAM=$program WORK=$work

# runs N ARGS...: N runs of the first frame (one warm-up before), one
# millisecond figure a line.
runs() {
  local n=$1
  shift
  for ((i = 0; i <= n; ++i)); do
    rm -f "$WORK/ms"
    DL_FIRST_FRAME_OUT=$WORK/ms bash -c 'DL_T0=$EPOCHREALTIME LD_PRELOAD=$WORK/shim.so exec "$PROGRAM" "$@"' _ \
      --scene Main --window 540x960 --script "$WORK/short" --data-dir "$WORK/data" "$@" >/dev/null 2>"$WORK/log" ||
      { cat "$WORK/log" >&2; return 1; }
    ((i == 0)) || cat "$WORK/ms"
  done
}


summary() { sort -n | awk '{ v[NR] = $1 } END { printf "min %s, median %s, max %s ms (%d runs)\n", v[1], v[int((NR + 1) / 2)], v[NR], NR }'; }

echo "exec to first frame, windowed (xvfb-run): $(xvfb-run -a bash -c "$(declare -f runs); runs $runs" | summary)"
echo "exec to first frame, headless: $(runs "$runs" --headless | summary)"

rm -f "$work/pid"
xvfb-run -a bash -c 'echo $$ > "$WORK/pid"; exec "$PROGRAM" --scene Main --window 540x960 \
  --script "$WORK/long" --data-dir "$WORK/data" >/dev/null 2>"$WORK/log"' &
launcher=$!
until [ -s "$work/pid" ]; do sleep 0.1; done
sleep 3
pid=$(cat "$work/pid")
awk '/^(Rss|Pss|Pss_Anon|Pss_File):/ { printf "%s %d MiB  ", $1, $2 / 1024 } END { print "" }' "/proc/$pid/smaps_rollup" |
  sed 's/^/windowed after 3 s: /'
wait "$launcher"
