#!/usr/bin/env bash
# Builds the show for the browser into build-web/: index.html plays demo and
# then endpart, with links to each alone and to appform. Installs what is
# missing: the native build's packages (the data files and the ROM font tables
# come from the native build), Debian's emscripten, and the page's npm
# packages as pinned in platform/web/package-lock.json.
#
#   scripts/build-web.sh              the generated data files (build/data)
#   scripts/build-web.sh --data DIR   your own files instead: DIR holds every
#                                     file the programs read, by their names
set -euo pipefail
data=""
while [ $# -gt 0 ]; do
  case $1 in
    --data) data=$(cd "$2" && pwd); shift 2 ;;
    *) echo "usage: $0 [--data DIR]" >&2; exit 2 ;;
  esac
done
cd "$(dirname "$0")/.."
data=${data:-$PWD/build/data}

./scripts/install-deps.sh
need=()
command -v emcc >/dev/null || need+=(emscripten)
command -v npm >/dev/null || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}"
fi

cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target data romfont_source

# The pinned packages, without the test's browser driver.
web=platform/web
if [ ! -e "$web/node_modules/.package-lock.json" ] || [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
  (cd "$web" && npm ci --omit=dev --no-audit --no-fund --loglevel=error)
fi

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S "$web" -B build-web/obj -G Ninja -DNATIVE_BUILD="$PWD/build" -DWEB_DATA="$data" \
  -DWEB_OUT="$PWD/build-web" >/dev/null
cmake --build build-web/obj
echo "Built: build-web/index.html (scripts/serve-web.sh serves it)"
