#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libfltk1.3-dev libxcursor-dev libxinerama-dev libxft-dev libxfixes-dev libxrender-dev libx11-dev libxext-dev libxdamage-dev
  libjpeg62-turbo-dev libgif-dev libpng-dev libfreetype-dev libfontconfig-dev
  libavcodec-dev libavformat-dev libavfilter-dev libswscale-dev libavutil-dev
  libsystemd-dev libpipewire-0.3-dev libspa-0.2-dev
  sway swaybg grim pipewire wireplumber xdg-desktop-portal dbus
  meson patch libdrm-dev libinih-dev libgbm-dev libwayland-dev wayland-protocols scdoc
  googletest libgtest-dev libbenchmark-dev nlohmann-json3-dev libssl-dev
  xvfb xauth xdotool x11-utils imagemagick
  fonts-arphic-uming
  man-db groff-base desktop-file-utils dpkg-dev
  g++-mingw-w64-x86-64-posix wine wine64
)

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

# The Wayland tests build xdg-desktop-portal-wlr from Debian's source package (tests/wayland/).
sources=/etc/apt/sources.list.d/taliro-sources.sources
sources_changed=0
# The source packages come from the mirror the machine already installs from.
mirror() {
  local uri
  uri=$(awk '/^URIs:/ && $2 !~ /security/ { print $2; exit }' /etc/apt/sources.list.d/*.sources 2>/dev/null)
  [ -n "$uri" ] || uri=$(awk '$1 == "deb" && $2 !~ /security/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
  echo "${uri:-http://deb.debian.org/debian}"
}
if [ ! -f "$sources" ]; then
  printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$(mirror)" | $sudo_cmd tee "$sources" >/dev/null
  sources_changed=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$sources_changed" = 1 ]; then
  $sudo_cmd apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
