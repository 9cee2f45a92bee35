#!/usr/bin/env bash
# Builds xdg-desktop-portal-wlr for the Wayland tests from Debian's source package, with the one change
# a compositor without a GPU needs (portal-wlr-shared-memory-alone.patch), into the folder given. It is
# never installed: the tests start the binary from there. Needs deb-src in the apt sources and the
# package's build dependencies (scripts/setup.sh sets up both). Does nothing when the build is there.
set -euo pipefail

out=${1:?usage: build-portal-wlr.sh FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
binary="$out/build/xdg-desktop-portal-wlr"
[ -x "$binary" ] && exit 0

mkdir -p "$out"
cd "$out"
rm -rf source
mkdir source
(cd source && apt-get source --quiet xdg-desktop-portal-wlr >/dev/null)
tree=$(find source -mindepth 1 -maxdepth 1 -type d -name 'xdg-desktop-portal-wlr-*' | head -n 1)
patch --quiet -d "$tree" -p1 <"$here/portal-wlr-shared-memory-alone.patch"
meson setup build "$tree" -Dsd-bus-provider=libsystemd -Dman-pages=disabled >/dev/null
ninja -C build xdg-desktop-portal-wlr >/dev/null
[ -x "$binary" ]
