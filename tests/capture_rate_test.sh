#!/usr/bin/env bash
# capture's video runs at the retrace rate of mode 13h, 70.086 frames a second.
#   capture_rate_test.sh CAPTURE DATA_DIR
set -euo pipefail
video=$(mktemp --suffix=.mkv)
trap 'rm -f "$video"' EXIT
"$1" endpart --data "$2" --esc 0: --video "$video" --size native > /dev/null
rate=$(ffprobe -v error -select_streams v:0 -show_entries stream=avg_frame_rate -of csv=p=0 "$video")
if ! awk -v r="$rate" 'BEGIN { split(r, f, "/"); d = f[1] / f[2] - 70.086; exit !(d < 0.0005 && d > -0.0005) }'; then
  echo "FAIL: the video runs at $rate frames a second, not 70.086" >&2
  exit 1
fi
echo "capture_rate_test: 1 passed, 0 failed"
