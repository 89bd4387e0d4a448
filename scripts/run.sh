#!/usr/bin/env bash
# Sets up, builds and runs the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DDRESSLOFT_TESTS=OFF
exe="$root/build/release/dressloft"
out="$root/build/skin-samples"
mkdir -p "$out"
skins="$root/build/release/assets/Skins"

# Until the window arrives: run the showcase scene headless, then put a few
# catalogue skins through the skin commands.
"$exe" --scene Figures --frames 120 "$@"
for id in 0 3 41 979; do
  "$exe" skin info "$skins/$id.png" | paste -sd' ' | sed "s/^/skin $id: /"
  "$exe" skin convert "$skins/$id.png" "$out/$id-converted.png"
  "$exe" skin face "$skins/$id.png" "$out/$id-face.png"
  "$exe" skin convert "$skins/$id.png" "$out/$id-64.png"
  "$exe" skin flatten "$out/$id-64.png" "$out/$id-flattened.png"
  rm "$out/$id-64.png"
done
echo "skin samples written to $out"
