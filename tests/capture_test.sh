#!/usr/bin/env bash
# capture as a user runs it: in a directory of data files, with stills, frame
# files, sound, video and a trace, and with the mistakes users make.
#   capture_test.sh CAPTURE DATA_DIR
set -euo pipefail
capture=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp "$data"/* "$work"/
cd "$work"

# Runs capture; its status lands in $status, its output in out.txt and err.txt.
run() {
  status=0
  "$capture" "$@" > out.txt 2> err.txt || status=$?
}
expect_status() { [ "$status" -eq "$1" ] || fail "$2: status $status, not $1; $(head -n 3 err.txt)"; }

# Esc held throughout: the whole show, fast, status 0, nothing on standard
# error when it is no terminal.
run demo --esc 0: --trace t.txt
expect_status 0 "demo with Esc held"
[ "$(head -n 1 out.txt)" = "FuCKa!" ] || fail "the first line is not FuCKa!"
[ ! -s err.txt ] || fail "standard error is not a terminal, yet: $(head -c 200 err.txt)"
grep -q ' mode 13h$' t.txt || fail "no mode set in the trace"
[ "$(grep -c ' delay 60$' t.txt)" -eq 130 ] || fail "not 130 delays of 60 ms"
[ "$(tail -n 1 t.txt | cut -d' ' -f2-)" = "exit 0" ] || fail "the trace does not end with exit 0"

# On a terminal, one progress line for the whole run.
script -qec "$capture endpart --esc 0:" /dev/null > tty.txt || fail "capture on a terminal exited $?"
grep -q 'frames/s.*real time.*s left' tty.txt || fail "no progress line on a terminal: $(tail -c 200 tty.txt)"

# A still at 5 s: a 320x200 PNG. One past the end: no file, and why.
run demo --esc 0: --shot 5:s.png --shot 500:late.png
expect_status 2 "a shot past the end"
[ "$(head -c 8 s.png | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "s.png is no PNG"
[ "$(od -An -tu1 -j16 -N8 s.png | tr -s ' ')" = " 0 0 1 64 0 0 0 200" ] || fail "s.png is not 320x200"
[ ! -e late.png ] || fail "a still was written past the end of the show"
grep -q '^capture: --shot 500: the show ended at 35\.2 s' err.txt || fail "no word of the end: $(cat err.txt)"

# Help on standard output; unknown options refused whether a value follows or not.
for help in --help -h; do
  run "$help"
  expect_status 0 "$help"
  grep -q '^usage: capture demo|endpart' out.txt || fail "$help gives no usage"
  for option in --data --shot --frames --video --size --wav --esc --break --trace; do
    grep -q -- "^  $option " out.txt || fail "$help does not list $option"
  done
done
for args in "--bogus" "--bogus x"; do
  # shellcheck disable=SC2086
  run demo $args
  expect_status 2 "demo $args"
  [ "$(head -n 1 err.txt)" = "capture: unknown option: --bogus" ] || fail "demo $args: $(head -n 1 err.txt)"
  grep -q '^usage:' err.txt || fail "demo $args: no usage"
done
for video in x.avi x.webm x; do
  run demo --video "$video"
  expect_status 2 "--video $video"
  grep -q 'mp4.*mkv' err.txt || fail "--video $video: the containers are not listed: $(head -n 1 err.txt)"
  [ ! -e "$video" ] || fail "--video $video wrote a file"
done

# The frame folder is made with its parents; a write that fails is said once
# and ends the run.
run endpart --esc 0: --frames deep/er/frames/
expect_status 0 "--frames into a new folder"
[ "$(find deep/er/frames -name '*.png' | wc -l)" -gt 1000 ] || fail "too few frame files"
mkdir -p blocked/000000.png
run endpart --esc 0: --frames blocked
expect_status 2 "--frames with the first file blocked"
[ "$(grep -c 'cannot write' err.txt)" -eq 1 ] || fail "the failure is not said once: $(head -n 3 err.txt)"
[ "$(find blocked -name '*.png' -type f | wc -l)" -eq 0 ] || fail "the run went on after the failure"
touch afile
run endpart --esc 0: --frames afile/frames
expect_status 2 "--frames under a file"
[ "$(wc -l < err.txt)" -eq 1 ] || fail "--frames under a file: $(cat err.txt)"

# Data that is not there: the program's own report, then which file or folder.
run demo --data /nonexistent
expect_status 2 "--data /nonexistent"
grep -Eq '^Runtime error 2 at [0-9A-F]{4}:[0-9A-F]{4}\.$' err.txt || fail "no run-time error report"
[ "$(tail -n 1 err.txt)" = "capture: the folder /nonexistent does not exist" ] || fail "$(tail -n 1 err.txt)"
rm DIXXO.DAT
for trace in --trace ""; do  # the file is named with a trace written or none
  run demo ${trace:+$trace t.txt}
  expect_status 2 "without DIXXO.DAT, ${trace:-no trace}"
  grep -Eq '^Runtime error 2 at [0-9A-F]{4}:[0-9A-F]{4}\.$' err.txt || fail "no run-time error report"
  [ "$(tail -n 1 err.txt)" = "capture: the program stopped opening DIXXO.DAT: there is no such file in the current directory" ] ||
    fail "$(tail -n 1 err.txt)"
done
! grep -q ' mode ' t.txt || fail "a mode set before the error"
cp "$data/DIXXO.DAT" .

# Video: the end part with Esc held (15 s). The frames, decoded, are the frame
# files scaled 5 x 6: exactly from the lossless file, within the codec's error
# from H.264; the sound starts with the WAV's.
probe() { ffprobe -v error -show_entries "$2" -of default=noprint_wrappers=1 "$1" | tr '\n' ' '; }
# The PSNR of frame $2 of video $1 (decoded at the retrace rate) against frame file $2, scaled.
frame_psnr() {
  ffmpeg -v error -y -i "$1" -vf "fps=35043/500,select=eq(n\,$2)" -frames:v 1 -pix_fmt rgb24 decoded.png
  convert "frames/$(printf %06d "$2").png" -sample 1600x1200\! expected.png
  compare -metric PSNR decoded.png expected.png null: 2>&1 || true
}
# The first sample louder than a whisper, in 44.1 kHz frames from the start.
onset() {
  { ffmpeg -v quiet -i "$1" -t 5 -ac 1 -f s16le - | od -An -v -td2 -w2 |
      awk '{ v = $1 < 0 ? -$1 : $1; if (v > 1000) { print NR - 1; exit } }'; } || true
}
run endpart --esc 0: --video v.mp4 --video v.mkv --frames frames --wav s.wav
expect_status 0 "video"
streams=$(probe v.mp4 stream=codec_name,profile,width,height,pix_fmt,r_frame_rate,avg_frame_rate)
for want in codec_name=h264 profile=High width=1600 height=1200 pix_fmt=yuv420p r_frame_rate=35043/500 \
            avg_frame_rate=35043/500 codec_name=aac; do
  [[ " $streams" == *" $want "* ]] || fail "v.mp4 lacks $want: $streams"
done
streams=$(probe v.mkv stream=codec_name,width,height)
for want in codec_name=ffv1 width=1600 height=1200 codec_name=flac; do
  [[ " $streams" == *" $want "* ]] || fail "v.mkv lacks $want: $streams"
done
last=$(($(ls frames | wc -l) - 1))
for n in 0 400 $last; do
  psnr=$(frame_psnr v.mp4 "$n")
  awk -v p="$psnr" 'BEGIN { exit !(p + 0 >= 30) }' || fail "v.mp4 frame $n: PSNR $psnr dB"
  [ "$(frame_psnr v.mkv "$n")" = "inf" ] || fail "v.mkv frame $n differs from its frame file"
done
wav=$(onset s.wav)
for video in v.mp4 v.mkv; do
  at=$(onset "$video")
  [ -n "$at" ] && [ "${wav:-0}" -gt 0 ] || fail "no sound in $video or s.wav"
  [ $((at > wav ? at - wav : wav - at)) -le 630 ] || fail "$video: the sound starts at $at, the WAV's at $wav"
done

# Native size: 320x200, shown at 4:3.
run endpart --esc 0: --video n.mp4 --size native
expect_status 0 "--size native"
streams=$(probe n.mp4 stream=width,height,sample_aspect_ratio,display_aspect_ratio)
[[ "$streams" == "width=320 height=200 sample_aspect_ratio=5:6 display_aspect_ratio=4:3 "* ]] ||
  fail "n.mp4: $streams"

echo "capture_test: passed"
