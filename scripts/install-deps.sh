#!/usr/bin/env bash
# Installs what is missing on Debian 12.
#   install-deps.sh          everything: building, playing and the tests
#   install-deps.sh --play   only what building and playing need
set -euo pipefail

# Building the programs, capture and the data files, and playing them.
play_packages=(
  build-essential
  cmake
  ninja-build
  pkg-config
  libsdl2-dev
  libxmp-dev
  libpng-dev
  zlib1g-dev
  libncurses-dev
  libfreetype-dev
  fonts-dejavu-core
  libavformat-dev
  libavcodec-dev
  libavutil-dev
  libswscale-dev
  libswresample-dev
)

# The tests, benchmarks, sanitizer and fuzz builds.
test_packages=(
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  xvfb
  xauth
  xdotool
  tmux
  imagemagick
  sox
  openmpt123
  xmp
  clang
  libclang-rt-14-dev
  ffmpeg
  time
  bc
)

packages=("${play_packages[@]}")
case "${1:-}" in
  --play) ;;
  "") packages+=("${test_packages[@]}") ;;
  *) echo "usage: install-deps.sh [--play]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
