#!/usr/bin/env bash
# Installs what building, playing and testing need on Debian 12.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libxmp-dev libpng-dev zlib1g-dev
          libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev
          libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev ffmpeg xvfb xauth tmux
          imagemagick sox openmpt123 xmp time bc clang libclang-rt-14-dev
          libfreetype-dev fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
