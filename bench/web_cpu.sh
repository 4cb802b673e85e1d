#!/usr/bin/env bash
# What a whole run of a program costs in a browser tab: serves build-web/
# (scripts/serve-web.sh) and plays the program to its end in headless
# chromium (bench/web_cpu.mjs). Builds nothing: run scripts/build-web.sh and
# tests/web/run.sh (for chromium and the driver) first.
#   bench/web_cpu.sh [demo|endpart]
set -euo pipefail
cd "$(dirname "$0")/.."
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
./scripts/serve-web.sh "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
sleep 0.5
node bench/web_cpu.mjs "http://127.0.0.1:$port/" "${1:-demo}"
