#!/usr/bin/env bash
# The live machine under a virtual X display, as a viewer runs it: the end
# part plays through in a window with no sound device and prints its tagline;
# without a display the demo says so in one line and exits non-zero.
#   live_test.sh BUILD_DIR
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v xvfb-run > /dev/null || fail "xvfb-run is missing (Debian package xvfb)"
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
cd "$build/data"

status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$build/demo" 2> "$errors") || status=$?
[ "$status" -ne 0 ] || fail "demo without a display exited 0"
[ -z "$out" ] || fail "demo without a display started the program: $out"
[ "$(wc -l < "$errors")" -eq 1 ] && grep -q 'no display' "$errors" || fail "no one-line message: $(cat "$errors")"

out=$(SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" "$build/endpart") || fail "endpart exited $?"
[ "$out" = "ZOOPRANK - Puhtaampi ja kuivempi tunne joka päivä arsessasi..." ] || fail "the tagline is: $out"

echo "live_test: 1 passed, 0 failed"
