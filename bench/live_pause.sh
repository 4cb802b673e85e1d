#!/usr/bin/env bash
# Pausing costs nothing of the show: plays a program on the live machine under
# a virtual display twice, once as it is and once paused with the Pause key
# at PAUSE_AT seconds for PAUSE_FOR seconds (20 and 5 by default), and prints
# each run's length and --stats beside each other. The paused run should end
# PAUSE_FOR seconds later with the same retraces and no late frame.
#   bench/live_pause.sh [build/demo|build/endpart]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(cd "$(dirname "${1:-$root/build/demo}")" && pwd)/$(basename "${1:-demo}")
at=${PAUSE_AT:-20}
for=${PAUSE_FOR:-5}
command -v xdotool > /dev/null || { echo "live_pause: xdotool is missing" >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cat > "$scratch/play.sh" <<'EOF2'
set -u
program=$1 out=$2 at=$3 for=$4
start=$(date +%s.%N)
"$program" --stats > /dev/null 2> "$out" &
pid=$!
if [ "$for" != 0 ]; then
  window=$(timeout 20 xdotool search --sync --name "^$(basename "$program")")
  sleep "$(awk -v s="$start" -v a="$at" -v n="$(date +%s.%N)" 'BEGIN { d = s + a - n; print (d > 0 ? d : 0) }')"
  xdotool windowfocus --sync "$window" 2> /dev/null || true
  xdotool key Pause
  sleep "$for"
  xdotool key Pause
fi
wait $pid
awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "run: %.2f s\n", e - s }' >> "$out"
EOF2

cd "$root/build/data"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a bash "$scratch/play.sh" "$program" "$scratch/plain" "$at" 0 &
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a bash "$scratch/play.sh" "$program" "$scratch/paused" "$at" "$for" &
wait
echo "as it is:"
sed 's/^/  /' "$scratch/plain"
echo "paused at $at s for $for s:"
sed 's/^/  /' "$scratch/paused"
