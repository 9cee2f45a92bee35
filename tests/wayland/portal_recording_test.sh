#!/usr/bin/env bash
# `taliro record` on a headless Wayland desktop through the screencast portal: 3 s at 10 frames/s, the
# screen's colour changed after the first second; the recording holds the duration's frames (±1), and
# its last frame, composed by export, is what the compositor showed at the end (grim), within JPEG's
# tolerance. The session runs as nobody (sway refuses root); a second recording reuses the kept token.
# Usage: portal_recording_test.sh TALIRO PLAYER BUILD_FOLDER
set -euo pipefail
taliro=$1 player=$2 build=$3
here=$(cd "$(dirname "$0")" && pwd)
"$here/build-portal-wlr.sh" "$build/portal-wlr"

run=$(mktemp -d)
trap '[ -n "${KEEP_RUN:-}" ] || rm -rf "$run"' EXIT
chmod 711 "$run"
mkdir "$run/home"
chown nobody "$run/home"
chmod 700 "$run/home"

as_nobody() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH=/usr/bin:/bin HOME="$run/home" \
    XDG_RUNTIME_DIR="$run/home" XDG_CURRENT_DESKTOP=sway PORTAL_WLR="$build/portal-wlr/build/xdg-desktop-portal-wlr" \
    TESTS_WAYLAND="$here" dbus-run-session -- sh "$here/wayland_session.sh" "$@"
}

# The recording, with a colour change after a second, and the screen as grim sees it at the end.
as_nobody sh -c '
  "$0" record -o "$HOME/out" --duration 3 --player "$1" 2>"$HOME/record.err" & recorder=$!
  sleep 1.2
  swaymsg -q "output HEADLESS-1 bg #c04020 solid_color"
  wait $recorder; echo $? >"$HOME/record.status"
  grim "$HOME/shown.png"
  "$0" record -o "$HOME/again" --frames 2 --player "$1" 2>"$HOME/again.err"; echo $? >"$HOME/again.status"
' "$taliro" "$player" 2>"$run/session.err" || { cat "$run/session.err" "$run"/home/*.log >&2; exit 1; }

fail() { echo "portal recording: $*" >&2; cat "$run/home/record.err" "$run/home/again.err" >&2; exit 1; }
[ "$(cat "$run/home/record.status")" = 0 ] || fail "record ended with status $(cat "$run/home/record.status")"
[ "$(cat "$run/home/again.status")" = 0 ] || fail "the second recording ended with status $(cat "$run/home/again.status")"
frames=$("$taliro" info --json "$run/home/out" | sed -n 's/.*"count": *\([0-9]*\).*/\1/p' | head -n 1)
[ "${frames:-0}" -ge 29 ] && [ "$frames" -le 31 ] || fail "$frames frames for 3 s at 10 frames/s"
token="$run/home/.local/state/taliro/screencast-monitor.token"
[ "$(stat -c %a "$token")" = 600 ] || fail "the restore token is not kept with mode 0600"
mkdir "$run/frames"
"$taliro" export "$run/home/out" -o "$run/frames" --format png --no-pointer --no-overlay >/dev/null
last=$(ls "$run/frames" | sort -n | tail -n 1)
# Every pixel within 8 of 255 per channel (3 %), as JPEG keeps flat tiles.
differing=$(compare -metric AE -fuzz 3% "$run/frames/$last" "$run/home/shown.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the last frame differs from the screen in $differing pixels"
first=$(convert "$run/frames/$(ls "$run/frames" | sort -n | head -n 1)" -format '%[hex:p{10,10}]' info:)
[ "${first:0:6}" != "$(convert "$run/home/shown.png" -format '%[hex:p{10,10}]' info: | cut -c1-6)" ] ||
  fail "the first frame already shows the changed colour"
echo "portal recording: $frames frames, the last one as the compositor showed it"
