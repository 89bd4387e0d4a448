#!/usr/bin/env bash
# Sets up (Debian 12, as root), builds the web app and serves it on
# http://127.0.0.1:PORT/ (8080 unless given) for a browser on this machine;
# a phone reaches it through a tunnel to this port (adb reverse, ssh -L), as
# a service worker and storage need a secure origin and 127.0.0.1 is one.
# Ctrl-C stops the server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8080}
"$root/scripts/setup.sh"
"$root/scripts/setup-web.sh"
"$root/scripts/build-web.sh"
echo "serving the web app on http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web/app"
