#!/usr/bin/env bash
# The bare Windows player under Wine on a private Xvfb: its main window opens with the title "播放器" and
# the definition's outer size 606x426 less the system's frame, and with no recording behind it the stop
# box "错误" reports the failure; OK ends the process with −1, which Wine hands on as status 255.
# bare_player_test.sh PREFIX PLAYER
set -euo pipefail
prefix=$1
player=$2
export WINEPREFIX=$prefix WINEDEBUG=-all LC_ALL=C.UTF-8

exec 3< <(Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4>&1 2>/dev/null)
xvfb=$!
read -r -t 10 display <&3
export DISPLAY=:$display
player_pid=
cleanup() {
  [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "bare_player_test: $*" >&2
  exit 1
}

# The window's X id once a window with exactly that name is shown, or nothing after 20 s.
wait_for_window() {
  for _ in $(seq 200); do
    if id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1) && [ -n "$id" ]; then
      echo "$id"
      return
    fi
    sleep 0.1
  done
}

wine "$player" &
player_pid=$!

main=$(wait_for_window 播放器)
[ -n "$main" ] || fail "no main window"
size=$(xwininfo -id "$main" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
# Wine's frame of a resizable window: 4 pixels each side, a 23-pixel caption above.
[ "$size" = "598x399" ] || fail "client size $size, expected 598x399"

box=$(wait_for_window 错误)
[ -n "$box" ] || fail "no error box"
xdotool windowfocus "$box"
sleep 0.3
xdotool key Return
status=0
wait "$player_pid" || status=$?
player_pid=
[ "$status" = 255 ] || fail "exit status $status, expected 255"
