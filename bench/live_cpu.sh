#!/bin/sh
# What a program on the live machine costs while it runs: starts a private
# Xvfb, runs the program in it for 10 seconds (SDL_AUDIODRIVER=dummy unless
# set), then ends it with SIGTERM and prints the share of one core it used,
# start-up included, beside the X server's share and the program's peak memory.
#
#   bench/live_cpu.sh                              build/demo, in build/data
#   bench/live_cpu.sh build/bench/live_wait retrace 20
#   bench/live_cpu.sh build/bench/live_wait clock 20
#   bench/live_cpu.sh build/bench/live_wait palette 20
#
# LIVE_CPU_SECONDS=N in the environment changes the 10 seconds. Builds nothing.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
span=${LIVE_CPU_SECONDS:-10}
if [ $# -eq 0 ]; then
    set -- "$root/build/demo"
    workdir="$root/build/data"
else
    workdir=$(pwd)
fi
program=$1
[ -x "$program" ] || { echo "live_cpu: $program is not a program (build it first)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "live_cpu: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }

# The first free display number from 99 on.
n=99
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
trap 'kill "$xpid" 2>/dev/null || true' EXIT
i=0
while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done

ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks (fields 14 and 15 after the name).
cputicks() { sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | awk '{ print $12 + $13 }'; }
now() { date +%s.%N; }

xstart=$(cputicks "$xpid")
started=$(now)
(cd "$workdir" && DISPLAY=":$n" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec "$@" >/dev/null) &
pid=$!

# Sample every tenth of a second, so that a program that ends early is still
# measured up to its last moment.
used=0
peak=0
before() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
until=$(awk -v a="$started" -v b="$span" 'BEGIN { printf "%.3f", a + b }')
while kill -0 "$pid" 2>/dev/null && before "$(now)" "$until"; do
    t=$(cputicks "$pid") && [ -n "$t" ] && used=$t
    m=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null) && [ -n "$m" ] && peak=$m
    sleep 0.1
done
ended=$(now)
xused=$(( $(cputicks "$xpid") - xstart ))
stopped_at=$(now)
kill -TERM "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
gone=$(now)

echo "$*"
echo "$used $xused $ticks $started $ended $stopped_at $gone $peak $status" | awk '{
    wall = $5 - $4
    printf "  program: %.1f%% of one core over %.1f s (%.2f s of processor time)\n", 100 * $1 / $3 / wall, wall, $1 / $3
    printf "  X server: %.1f%% of one core\n", 100 * $2 / $3 / wall
    printf "  peak memory: %.1f MiB\n", $8 / 1024
    printf "  ended %.2f s after SIGTERM, exit status %d\n", $7 - $6, $9
}'
