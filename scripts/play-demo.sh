#!/usr/bin/env bash
# Installs what the project needs, builds it, packs the demo recording and plays it. On a desktop the
# demo opens in a window (a left click on the picture plays it). Without a display it plays under a
# private Xvfb, and a screenshot of the screen is left in build/demo/screen.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
build_dir=$root/build
bash "$root/scripts/build.sh" "$build_dir"
demo_dir=$build_dir/demo
mkdir -p "$demo_dir"
"$build_dir/bin/taliro" pack --demo -o "$demo_dir/taliro-demo"
echo "Packed $demo_dir/taliro-demo"

if [ -n "${DISPLAY:-}" ]; then
  exec "$demo_dir/taliro-demo"
fi

Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$demo_dir/display" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$demo_dir/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$demo_dir/display")"
"$demo_dir/taliro-demo" &
player_pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --class taliro-player 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.05
done
sleep 0.5
# A left click on the picture starts playback.
xdotool mousemove --window "$window" 200 150 click 1
sleep 3
import -window root "$demo_dir/screen.png"
echo "Played the demo under Xvfb; screenshot: $demo_dir/screen.png"
xdotool key --window "$window" Escape 2>/dev/null || true
wait "$player_pid" || true
