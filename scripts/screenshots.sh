#!/usr/bin/env bash
# Makes the README's screenshots with the program's own screenshot command:
# the page view, the skin view, the save panel, the welcome scene and the
# preview scene, headless at the phone size, plus the page view in a
# landscape window, every ad filling at once (the banner shows; the
# interstitial before the save panel is closed).
# screenshots.sh [BUILD_DIR] (default build/release, built if missing); the
# pictures go to docs/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
[ -x "$build/dressloft" ] || "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DDRESSLOFT_TESTS=OFF
out=$root/docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME WINDOW SCENE SCRIPT-LINES...: one run from fresh settings with a
# fixed seed, so the same tree makes the same pictures.
shot() {
  local name=$1 window=$2 scene=$3
  shift 3
  printf '%s\n' "$@" "screenshot $out/$name.png" >"$work/$name.txt"
  rm -rf "$work/data" "$work/storage"
  SDL_AUDIODRIVER=dummy "$build/dressloft" --headless --window "$window" --seed 7 --ads all \
    --data-dir "$work/data" --storage-root "$work/storage" --scene "$scene" --script "$work/$name.txt" >/dev/null 2>"$work/$name.log" || { cat "$work/$name.log"; exit 1; }
  echo "$out/$name.png"
}

shot page 540x960 Main 'wait 1.5'
shot skin 540x960 Main 'wait 1' 'tap-figure 0' 'wait 1.2'
shot save 540x960 Main 'wait 1' 'tap-figure 0' 'wait 1' 'click-handler ButtonSavePressed' 'wait 0.3' 'ad close' 'wait 0.6'
shot welcome 540x960 Welcome 'wait 1.2'
shot preview 540x960 Preview 'wait 1.5'
shot page-landscape 1280x720 Main 'wait 1.5'
