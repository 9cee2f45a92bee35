#!/usr/bin/env bash
# `taliro record` of an idle desktop: a 1920x1080 Xvfb showing a desktop-like picture, recorded at 10
# frames per second for SECONDS (default 60). Prints the recorder's CPU time over the time it ran (the
# goal: under 5 % of one core) and how fast the file grows after its first frame, against a recording of
# one frame of the same screen (the goal: under 1 KB a second).
# Usage: bench/record_idle.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${SECONDS_TO_RECORD:-60}
work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
"$build/bin/make_desktop_frames" "$work" 1
display -window root "$work/frame1.png" || true  # sets the root window's picture and returns

record() {  # output, then options; prints "user system real" seconds
  local output=$1
  shift
  TIMEFORMAT='%U %S %R'
  { time "$build/bin/taliro" record --player "$build/bin/taliro-player" -o "$output" "$@" >>"$work/summary"; } 2>&1
}
record "$work/one" --frames 1 >/dev/null
read -r user system real < <(record "$work/idle" --fps 10 --duration "$seconds")
growth=$(($(stat -c %s "$work/idle") - $(stat -c %s "$work/one")))
awk -v u="$user" -v s="$system" -v r="$real" -v g="$growth" -v t="$seconds" 'BEGIN {
  printf "recorded %.1f s: cpu %.2f s = %.2f %% of one core; the file grew %d bytes = %.0f bytes/s\n",
         r, u + s, 100 * (u + s) / r, g, g / t }'
cat "$work/summary"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
