#!/usr/bin/env bash
# Renders the stills and contact sheets of docs/ with capture (needs ImageMagick).
#   scripts/make-stills.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$root/docs/stills
mkdir -p "$out"
cd "$build/data"

demo_shots=(6:title-card 11.6:presents 15.4:demo-called 23.5:boing 29:orbit 31.5:spiral
            44:title 52:title-circling 60:greetings-1 65:greetings-2 75:starfield)
end_shots=(13:code 26:gfx 34:muzak 60:members 65.75:switch-off-line 66.1:switch-off-dot)

shots() {
  local program=$1; shift
  local args=()
  for s in "$@"; do args+=(--shot "${s%%:*}:$out/$program-${s#*:}.png"); done
  "$build/capture" "$program" "${args[@]}" > /dev/null
}
shots demo "${demo_shots[@]}"
shots endpart "${end_shots[@]}"

sheet() {
  local name=$1; shift
  local files=()
  for s in "$@"; do files+=("$out/${s}.png"); done
  montage "${files[@]}" -tile 3x -geometry 320x240+4+4 -filter point -background '#111' "$root/docs/$name.png"
}
sheet demo-contact-sheet $(for s in "${demo_shots[@]}"; do echo "demo-${s#*:}"; done)
sheet endpart-contact-sheet $(for s in "${end_shots[@]}"; do echo "endpart-${s#*:}"; done)
echo "stills in docs/stills, contact sheets in docs/"
