#!/bin/sh
# What a program on the live machine costs while it runs: starts a private
# Xvfb, runs the program in it with --stats (SDL_AUDIODRIVER=dummy unless
# set) to its end, and prints the share of one core it used, start-up
# included, beside the X server's share, the program's peak memory and its
# own figures of frame pacing, sound and launch to first picture.
#
#   bench/live_cpu.sh                              build/demo, in build/data
#   bench/live_cpu.sh build/endpart                (run in build/data too)
#   bench/live_cpu.sh build/bench/live_wait retrace 20
#   bench/live_cpu.sh build/bench/live_wait clock 20
#   bench/live_cpu.sh build/bench/live_wait palette 20
#
# LIVE_CPU_SECONDS=N ends the program with SIGTERM after N seconds (default
# 200, more than either program's whole run). LIVE_CPU_RUNS=N runs it N times
# and prints the median of each figure as well. Builds nothing.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
span=${LIVE_CPU_SECONDS:-200}
runs=${LIVE_CPU_RUNS:-1}
[ $# -gt 0 ] || set -- "$root/build/demo"
case $(basename "$1") in
    demo|endpart) workdir="$root/build/data" ;;
    *) workdir=$(pwd) ;;
esac
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
[ -x "$program" ] || { echo "live_cpu: $program is not a program (build it first)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "live_cpu: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }

# Xvfb picks a free display number itself and says which.
figures=$(mktemp)
errors=$(mktemp)
display=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$display" >/dev/null 2>&1 &
xpid=$!
trap 'kill "$xpid" 2>/dev/null || true; rm -f "$figures" "$errors" "$display"' EXIT
i=0
while [ ! -s "$display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
n=$(cat "$display")
[ -n "$n" ] && kill -0 "$xpid" 2>/dev/null || { echo "live_cpu: Xvfb did not start" >&2; exit 2; }

ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks (fields 14 and 15 after the name).
cputicks() { sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | awk '{ print $12 + $13 }'; }
now() { date +%s.%N; }
before() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

echo "$program $*"
run=1
while [ $run -le "$runs" ]; do
    xstart=$(cputicks "$xpid")
    started=$(now)
    (cd "$workdir" && DISPLAY=":$n" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec "$program" "$@" --stats \
        >/dev/null 2>"$errors") &
    pid=$!
    # Sample every tenth of a second, so that a program that ends is still
    # measured up to its last moment.
    used=0
    peak=0
    until=$(awk -v a="$started" -v b="$span" 'BEGIN { printf "%.3f", a + b }')
    while kill -0 "$pid" 2>/dev/null && before "$(now)" "$until"; do
        t=$(cputicks "$pid") && [ -n "$t" ] && used=$t
        m=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null) && [ -n "$m" ] && peak=$m
        sleep 0.1
    done
    ended=$(now)
    xused=$(( $(cputicks "$xpid") - xstart ))
    kill -TERM "$pid" 2>/dev/null || true
    status=0
    wait "$pid" || status=$?
    echo "$used $xused $ticks $started $ended $peak $status" | awk '{
        wall = $5 - $4
        printf "  run: %.1f s, exit status %d\n", wall, $7
        printf "  program: %.2f%% of one core (%.2f s of processor time)\n", 100 * $1 / $3 / wall, $1 / $3
        printf "  X server: %.2f%% of one core\n", 100 * $2 / $3 / wall
        printf "  peak memory: %.1f MiB\n", $6 / 1024
    }' | tee -a "$figures"
    sed 's/^/  /' "$errors"
    sed -n 's/.*first picture \([0-9.]*\) ms.*/  launch: \1 ms/p' "$errors" >> "$figures"
    run=$((run + 1))
done

if [ "$runs" -gt 1 ]; then
    echo "median of $runs runs:"
    for what in program "X server" "peak memory" launch; do
        grep "^  $what:" "$figures" | sed 's/^[^:]*: \([0-9.]*\).*/\1/' | sort -n |
            awk -v what="$what" '{ v[NR] = $1 } END { if (NR) printf "  %s: %s\n", what, v[int((NR + 1) / 2)] }'
    done
fi
