#!/usr/bin/env bash
# What a whole run of a program costs in a browser tab: serves build-web/
# (scripts/serve-web.sh) and plays the program to its end in headless
# chromium (bench/web_cpu.mjs). Builds nothing: run scripts/build-web.sh and
# tests/web/run.sh (for chromium and the driver) first.
#   bench/web_cpu.sh [demo|endpart] [floor]
# floor: also the same run with the canvas hidden, an empty page and one with
# an animation-frame loop, to show what of the figure is the browser's own.
set -euo pipefail
cd "$(dirname "$0")/.."
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
./scripts/serve-web.sh "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
sleep 0.5
# The page's own code: what a browser loads besides the data files and the
# npm packages (libopenmpt, xterm.js).
b=build-web
show=$(cat $b/index.html $b/page.js $b/keys.js $b/music.worklet.js $b/page.css $b/show.js $b/show.wasm | wc -c)
form=$(cat $b/appform.html $b/form.js $b/page.css $b/appform.js $b/appform.wasm | wc -c)
echo "page code: the show $((show / 1024)) KiB, appform $((form / 1024)) KiB (data $(($(wc -c <$b/show.data) / 1024)) KiB," \
  "libopenmpt $(($(wc -c <$b/chiptune3/libopenmpt.worklet.js) / 1024)) KiB, xterm.js $(($(wc -c <$b/@xterm/xterm/lib/xterm.js) / 1024)) KiB)"
node bench/web_cpu.mjs "http://127.0.0.1:$port/" "${1:-demo}" ${2:+"$2"}
