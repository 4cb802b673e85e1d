#!/usr/bin/env bash
# How fast the headless machine renders whole runs: wall time against the
# run's virtual length, without and with video encoding.
#
#   bench/capture_speed.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
cd "$build/data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {
  local program=$1 label=$2; shift 2
  local start end
  start=$(date +%s.%N)
  "$build/capture" "$program" --trace "$work/trace.txt" "$@" > /dev/null
  end=$(date +%s.%N)
  local virtual wall
  virtual=$(tail -n 1 "$work/trace.txt" | cut -d' ' -f1)
  wall=$(echo "$end - $start" | bc -l)
  printf '%-8s %-12s run %7.2f s  wall %7.2f s  %6.1fx real time\n' "$program" "$label" "$virtual" "$wall" \
    "$(echo "$virtual / $wall" | bc -l)"
}

for program in demo endpart; do
  measure "$program" "plain"
  measure "$program" "--wav" --wav "$work/s.wav"
  measure "$program" "--video mp4" --video "$work/v.mp4"
done
