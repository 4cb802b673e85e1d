#!/usr/bin/env bash
# The live machine under a virtual X display, as a viewer runs it: the options
# and their usage; the end part played with Esc held through the window's
# keyboard, full screen on and off without a window manager, a still, a pause,
# and the tagline alone on standard output; without a display, one line.
#   live_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v xvfb-run > /dev/null || fail "xvfb-run is missing (Debian package xvfb)"
command -v xdotool > /dev/null || fail "xdotool is missing (Debian package xdotool)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A copy of the data, so that stills land in a folder of this test's own.
cp -r "$build/data" "$scratch/data"
cd "$scratch"
passed=0

# Options: --help on standard output; anything else refused with the usage.
help=$("$build/demo" --help) || fail "--help exited $?"
[[ $help == usage:* ]] || fail "--help does not start with the usage: $help"
for bad in --bogus "--size 100" "--size 640x" "--data"; do
  status=0
  # shellcheck disable=SC2086
  out=$("$build/endpart" $bad 2> errors) || status=$?
  [ "$status" -eq 2 ] || fail "endpart $bad exited $status, not 2"
  [ -z "$out" ] || fail "endpart $bad wrote to standard output: $out"
  grep -q '^usage:' errors || fail "endpart $bad gave no usage: $(cat errors)"
done
status=0
"$build/endpart" --data "$scratch/nowhere" > /dev/null 2> errors || status=$?
[ "$status" -eq 2 ] && grep -q nowhere errors || fail "a missing --data folder: $status, $(cat errors)"
passed=$((passed + 1))

# The README lists every option and key of --help.
options=$(sed -n 's/^  \(--[a-z]*\).*/\1/p' <<< "$help")
keys=$(sed -n '/^Keys/,$ s/^  \(.*[^ ]\)  .*/\1/p' <<< "$help" | sed 's/ *$//')
[ "$(wc -l <<< "$options")" -ge 7 ] && [ "$(wc -l <<< "$keys")" -ge 6 ] || fail "--help lists too little: $help"
while read -r option; do
  grep -q -- "^| \`$option" "$source_dir/README.md" || fail "README's option list lacks $option"
done <<< "$options"
while read -r key; do
  grep -qF "| $key |" "$source_dir/README.md" || fail "README's key table lacks $key"
done <<< "$keys"
passed=$((passed + 1))

# No display: one line on standard error, a non-zero status, no program.
status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$build/demo" 2> errors) || status=$?
[ "$status" -ne 0 ] || fail "demo without a display exited 0"
[ -z "$out" ] || fail "demo without a display started the program: $out"
[ "$(wc -l < errors)" -eq 1 ] && grep -q 'no display' errors || fail "no one-line message: $(cat errors)"
passed=$((passed + 1))

# The end part in a window, driven through the X keyboard. Esc is held from
# the window's first picture, so the show takes seconds, not a minute.
cat > play.sh <<'EOF'
set -u
"$1" --data "$2" --stats > out 2> errors &
program=$!
window=$(timeout 20 xdotool search --sync --name '^endpart') || { kill $program; exit 1; }
xdotool windowfocus --sync "$window" 2> /dev/null || true
xdotool keydown Escape
sleep 0.5
geometry() { xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p'; }
# The window's size once it differs from $1, or after five seconds.
changed() {
  for _ in $(seq 50); do [ "$(geometry)" != "$1" ] && break; sleep 0.1; done
  geometry
}
geometry > size-windowed
xdotool key F11
changed "$(cat size-windowed)" > size-full
xdotool key F11
changed "$(cat size-full)" > size-back
xdotool key F12
sleep 0.5
date +%s.%N > paused-at
xdotool key p
sleep 2
xdotool key p
date +%s.%N > played-at
wait $program
echo $? > status
xdotool keyup Escape
EOF
started=$(date +%s.%N)
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" bash play.sh "$build/endpart" "$scratch/data" ||
  fail "the window did not open: $(cat errors)"
ended=$(date +%s.%N)
[ "$(cat status)" -eq 0 ] || fail "endpart exited $(cat status): $(cat errors)"
[ "$(cat out)" = "ZOOPRANK - Puhtaampi ja kuivempi tunne joka päivä arsessasi..." ] || fail "standard output: $(cat out)"
passed=$((passed + 1))

# Full screen without a window manager: a borderless window of the desktop's
# size, and back to the window's own.
[ "$(cat size-windowed)" = "1280x960" ] || fail "the window is $(cat size-windowed), not 1280x960"
[ "$(cat size-full)" = "1280x1024" ] || fail "full screen is $(cat size-full), not the desktop's 1280x1024"
[ "$(cat size-back)" = "1280x960" ] || fail "back from full screen: $(cat size-back)"
passed=$((passed + 1))

# The still, said on standard error.
[ -s data/still-0001.png ] && [ -s data/still-0001-1600x1200.png ] || fail "no still: $(ls data)"
grep -q '^still saved: .*still-0001.png' errors || fail "the still was not reported: $(cat errors)"
passed=$((passed + 1))

# The pause stopped the machine's clock: the retraces counted are those of
# the run's time less the two seconds paused (give or take a half).
retraces=$(sed -n 's/^endpart: \([0-9]*\) retraces.*/\1/p' errors)
[ -n "$retraces" ] || fail "no figures from --stats: $(cat errors)"
grep -q 'frames presented' errors && grep -q 'skipped unchanged' errors && grep -q 'late' errors ||
  fail "--stats lacks a figure: $(cat errors)"
awk -v r="$retraces" -v s="$started" -v e="$ended" 'BEGIN { exit !(r / 70.086 < e - s - 1.5) }' ||
  fail "$retraces retraces in $(awk -v s="$started" -v e="$ended" 'BEGIN { print e - s }') s with 2 s paused"
passed=$((passed + 1))

echo "live_test: $passed passed, 0 failed"
