#!/usr/bin/env bash
# Installs what building and playing need, builds the programs and capture,
# and plays the demo and then the end part from build/data; options go to
# both (./scripts/play.sh --fullscreen). Without a display it renders the
# show to video files with capture instead.
set -euo pipefail
cd "$(dirname "$0")/.."
log=build/play-build.log

echo "== installing what building and playing need"
./scripts/install-deps.sh --play
mkdir -p build
echo "== configuring (the full output goes to $log)"
if ! cmake -S . -B build -G Ninja -DBUILD_TESTING=OFF > "$log" 2>&1; then
  tail -n 30 "$log"
  echo "play: configuring failed; see $log" >&2
  exit 1
fi
echo "== building demo, endpart, appform, capture and the data files"
if ! cmake --build build --target demo endpart appform capture data >> "$log" 2>&1; then
  grep -E -A3 'error|FAILED' "$log" | head -n 40
  echo "play: the build failed; see $log" >&2
  exit 1
fi
grep -E 'warning:' "$log" | sort -u || true

cd build/data
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "== no display: rendering the show with capture instead, to build/demo.mp4 and build/endpart.mp4"
  echo "   (1600x1200 at 70.086 frames a second, H.264 and AAC, as long as the show itself)"
  ../capture demo --video ../demo.mp4 > /dev/null
  ../capture endpart --video ../endpart.mp4 > /dev/null
  echo "== written: build/demo.mp4 and build/endpart.mp4"
  exit 0
fi
echo "== playing demo, then endpart (Esc held cuts the waits; Pause pauses; demo --help for the keys)"
../demo "$@"
../endpart "$@"
