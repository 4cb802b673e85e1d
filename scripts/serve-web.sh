#!/usr/bin/env bash
# Serves the page that scripts/build-web.sh built (build-web/) on 127.0.0.1.
#   scripts/serve-web.sh [PORT]     PORT 8096 unless given
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8096}
[ -e build-web/index.html ] || { echo "serve-web: no build-web/index.html (run scripts/build-web.sh first)" >&2; exit 2; }
echo "The show: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
