#!/usr/bin/env bash
# Installs what is missing, builds, and plays the demo and then the end part
# from build/data. Without a display it renders the show to a video instead.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build
cd build/data
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: rendering the show to build/demo.mp4 and build/endpart.mp4 instead."
  ../capture demo --video ../demo.mp4
  ../capture endpart --video ../endpart.mp4
  echo "Written: build/demo.mp4, build/endpart.mp4"
  exit 0
fi
../demo
../endpart
