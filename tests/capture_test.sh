#!/usr/bin/env bash
# capture as a user runs it: in a directory of data files, with stills and a trace.
#   capture_test.sh CAPTURE DATA_DIR
set -euo pipefail
capture=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp "$data"/* "$work"/
cd "$work"

# Esc held throughout: the whole show, fast, status 0.
"$capture" demo --esc 0: --trace t.txt > out.txt || fail "demo with Esc held exited $?"
[ "$(head -n 1 out.txt)" = "FuCKa!" ] || fail "the first line is not FuCKa!"
grep -q ' mode 13h$' t.txt || fail "no mode set in the trace"
[ "$(grep -c ' delay 60$' t.txt)" -eq 130 ] || fail "not 130 delays of 60 ms"
[ "$(tail -n 1 t.txt | cut -d' ' -f2-)" = "exit 0" ] || fail "the trace does not end with exit 0"

# A still at 5 s: a 320x200 PNG.
"$capture" demo --shot 5:s.png > /dev/null || fail "demo with a shot exited $?"
[ "$(head -c 8 s.png | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "s.png is no PNG"
[ "$(od -An -tu1 -j16 -N8 s.png | tr -s ' ')" = " 0 0 1 64 0 0 0 200" ] || fail "s.png is not 320x200"

# Without the small picture: the run-time error before any mode set.
rm DIXXO.DAT
status=0
"$capture" demo --trace t.txt > out.txt 2> err.txt || status=$?
[ "$status" -eq 2 ] || fail "without DIXXO.DAT the status is $status, not 2"
grep -Eq '^Runtime error 2 at [0-9A-F]{4}:[0-9A-F]{4}\.$' err.txt || fail "no run-time error report"
! grep -q ' mode ' t.txt || fail "a mode set before the error"

echo "capture_test: 1 passed, 0 failed"
