#!/usr/bin/env bash
# How fast capture writes each of its outputs for both programs: wall time
# against the run's virtual length, the run's frames a second, peak memory; and beside
# each video, the ffmpeg command with the same settings encoding the same
# frames and sound from a lossless 320x200 file.
#
#   bench/capture_speed.sh [BUILD_DIR [CPUS]]    CPUS: e.g. 0,1 to run on two cores
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
cpus=${2:-}
cd "$build/data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")

# The settings tools/video_encoder.cpp gives the libraries.
h264=(-c:v libx264 -preset superfast -profile:v high -crf 18 -x264-params no-deblock=1:b-adapt=0:scenecut=0
      -pix_fmt yuv420p -c:a aac -b:a 192k -movflags +faststart)
ffv1=(-c:v ffv1 -level 3 -slices 30 -c:a flac)

# Runs a command; sets wall (seconds) and peak (MiB).
timed() {
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -f %M -o "$work/rss" "${pin[@]}" "$@" > /dev/null
  end=$(date +%s.%N)
  wall=$(echo "$end - $start" | bc -l)
  peak=$(($(cat "$work/rss") / 1024))
}

report() {  # program, label, virtual seconds, frames
  printf '%-8s %-24s %7.2f s of %6.2f s  %6.1fx real time  %6.0f frames/s  %5d MiB\n' "$1" "$2" "$wall" "$3" \
    "$(echo "$3 / $wall" | bc -l)" "$(echo "$4 / $wall" | bc -l)" "$peak"
}

echo "capture on ${cpus:-all cores} ($(nproc) online), load $(cut -d' ' -f1 /proc/loadavg)"
for program in demo endpart; do
  "$build/capture" "$program" --trace "$work/trace.txt" --wav "$work/s.wav" --video "$work/src.mkv" --size native \
    > /dev/null
  virtual=$(tail -n 1 "$work/trace.txt" | cut -d' ' -f1)
  frames=$(awk -v s="$virtual" 'BEGIN { printf "%d", s * 70.086 }')
  timed "$build/capture" "$program"
  report "$program" "run only" "$virtual" "$frames"
  timed "$build/capture" "$program" --wav "$work/s.wav"
  report "$program" "--wav" "$virtual" "$frames"
  timed "$build/capture" "$program" --trace "$work/t.txt"
  report "$program" "--trace" "$virtual" "$frames"
  timed "$build/capture" "$program" --frames "$work/frames"
  report "$program" "--frames" "$virtual" "$frames"
  rm -rf "$work/frames"
  for video in mp4 mkv; do
    timed "$build/capture" "$program" --video "$work/v.$video"
    report "$program" "--video $video" "$virtual" "$frames"
    [ "$video" = mp4 ] && settings=("${h264[@]}") || settings=("${ffv1[@]}")
    timed ffmpeg -v error -y -i "$work/src.mkv" -i "$work/s.wav" -map 0:v -map 1:a -fps_mode cfr -r 35043/500 \
      -vf scale=1600:1200:flags=neighbor,setsar=1 "${settings[@]}" -shortest "$work/f.$video"
    report "$program" "ffmpeg command, $video" "$virtual" "$frames"
  done
done
