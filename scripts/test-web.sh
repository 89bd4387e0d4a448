#!/usr/bin/env bash
# Builds the web configuration (build-web.sh) and runs the browser tests,
# tests/web/*.test.mjs, in headless Chromium: test-web.sh [DIR], DIR
# build/web by default. Exits non-zero when the build or a test fails. Run
# setup-web.sh once before.
set -euo pipefail
. "$(dirname "$0")/web-env.sh"
dir=${1:-$web_root/build/web}
"$web_root/scripts/build-web.sh" "$dir"
DRESSLOFT_WEB_BUILD="$dir" node --test "$web_root/tests/web/"
