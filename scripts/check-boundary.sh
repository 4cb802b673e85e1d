#!/usr/bin/env bash
# The programs' own logic reaches the PC only through platform/pc.h: no SDL,
# libxmp, ncurses or operating-system header outside platform/ and appform's
# terminal layer.
set -euo pipefail
cd "$(dirname "$0")/.."
forbidden='#include[[:space:]]*[<"](SDL|xmp\.h|n?curses|unistd\.h|fcntl\.h|sys/|signal\.h|pthread\.h|thread>|chrono>|cstdio>|stdio\.h|iostream>|fstream>|ctime>|time\.h)'
if grep -rnE "$forbidden" support demo endpart; then
  echo "check-boundary: support/, demo/ and endpart/ reach past the platform" >&2
  exit 1
fi
echo "check-boundary: ok"
