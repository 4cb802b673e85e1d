#!/usr/bin/env bash
# The browser test of the web machine: builds the page (scripts/build-web.sh)
# and the native references, installs Debian's chromium and the test's driver
# when missing, serves the page on 127.0.0.1 (scripts/serve-web.sh) and runs
# tests/web/browser_test.mjs against it.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

./scripts/build-web.sh
if ! command -v chromium >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq chromium
fi
(cd platform/web && npm ci --no-audit --no-fund --loglevel=error)
cmake --build build --target capture appform

work=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  tmux -S "$work/tmux" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The native headless machine's frames of the moments the page is compared at.
(cd build/data && "$root/build/capture" demo --shot "6.0:$work/title.png" >/dev/null &&
  "$root/build/capture" endpart --shot "12.0:$work/credit.png" >/dev/null)
for f in title credit; do convert "$work/$f.png" -depth 8 "rgb:$work/$f.rgb"; done

# The native appform's record for the keys of form.keys, typed on a terminal
# (tmux, on a private server).
tm() { tmux -S "$work/tmux" -f /dev/null "$@"; }
mkdir "$work/form"
tm new-session -d -s form -x 80 -y 25 -e TERM=tmux-256color -e LANG=C.UTF-8 \
  "cd '$work/form' && '$root/build/appform'; echo \$? >status.new && mv status.new status; sleep 600"
for _ in $(seq 100); do tm capture-pane -p -t form | grep -qF "BBS Name:" && break; sleep 0.1; done
declare -A tmux_key=([Backspace]=BSpace [ArrowLeft]=Left [F1]=F1 [Enter]=Enter [Tab]=Tab)
while read -r verb text; do
  if [ "$verb" = type ]; then tm send-keys -t form -l "$text"; else tm send-keys -t form "${tmux_key[$text]}"; fi
done <tests/web/form.keys
for _ in $(seq 100); do [ -f "$work/form/status" ] && break; sleep 0.1; done
tm kill-server
[ "$(cat "$work/form/status" 2>/dev/null)" = 0 ] || { echo "the native appform did not save the form" >&2; exit 1; }
cp "$work/form/QX_BBS.APP" "$work/QX_BBS.APP"

# A free port on 127.0.0.1.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
./scripts/serve-web.sh "$port" >"$work/serve.log" 2>&1 &
server=$!
for _ in $(seq 50); do grep -q "Serving HTTP" "$work/serve.log" 2>/dev/null && break; sleep 0.1; done

node tests/web/browser_test.mjs "http://127.0.0.1:$port/" "$work"
