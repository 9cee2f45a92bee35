#!/bin/sh
# Runs inside dbus-run-session as the unprivileged user: a headless sway, PipeWire, WirePlumber, the
# built xdg-desktop-portal-wlr and xdg-desktop-portal, then the command given; everything started
# here is stopped by its process id, whatever the command's outcome. Logs stay in $XDG_RUNTIME_DIR.
# Needs PORTAL_WLR (the built backend) and TESTS_WAYLAND (this folder).
set -u
cd "$XDG_RUNTIME_DIR"
pids=""
stop_all() { for pid in $pids; do kill "$pid" 2>/dev/null; done; for pid in $pids; do wait "$pid" 2>/dev/null; done; }
trap stop_all EXIT
wait_for() { i=0; while ! eval "$1"; do i=$((i + 1)); [ $i -gt 200 ] && { echo "wayland session: $2 did not start" >&2; exit 3; }; sleep 0.05; done; }
has_name() { busctl --user list --no-legend 2>/dev/null | grep -q "^$1 "; }

WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$TESTS_WAYLAND/sway.conf" >sway.log 2>&1 &
pids="$pids $!"
wait_for '[ -S "$XDG_RUNTIME_DIR/wayland-1" ]' sway
export WAYLAND_DISPLAY=wayland-1 SWAYSOCK
SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -n 1)
pipewire >pipewire.log 2>&1 &
pids="$pids $!"
wait_for '[ -S "$XDG_RUNTIME_DIR/pipewire-0" ]' pipewire
wireplumber >wireplumber.log 2>&1 &
pids="$pids $!"
"$PORTAL_WLR" -c "$TESTS_WAYLAND/portal-wlr.conf" >portal-wlr.log 2>&1 &
pids="$pids $!"
wait_for 'has_name org.freedesktop.impl.portal.desktop.wlr' xdg-desktop-portal-wlr
XDG_DESKTOP_PORTAL_DIR="$TESTS_WAYLAND/portals" /usr/libexec/xdg-desktop-portal -r >portal.log 2>&1 &
pids="$pids $!"
wait_for 'has_name org.freedesktop.portal.Desktop' xdg-desktop-portal
"$@"
