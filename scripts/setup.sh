#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libfltk1.3-dev libxcursor-dev libxinerama-dev libxft-dev libxfixes-dev libxrender-dev libx11-dev libxext-dev libxdamage-dev
  libjpeg62-turbo-dev libgif-dev libpng-dev libfreetype-dev libfontconfig-dev
  libavcodec-dev libavformat-dev libavfilter-dev libswscale-dev libavutil-dev
  libsystemd-dev libpipewire-0.3-dev libspa-0.2-dev
  googletest libgtest-dev libbenchmark-dev nlohmann-json3-dev libssl-dev
  xvfb xauth xdotool x11-utils imagemagick
  fonts-arphic-uming
  man-db groff-base desktop-file-utils dpkg-dev
  g++-mingw-w64-x86-64-posix wine wine64
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
