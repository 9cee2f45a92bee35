#!/usr/bin/env bash
# `taliro pack` of 300 desktop-like 1920x1080 PNG frames (made by make_desktop_frames) on 1 and on 4
# threads, and, when given, on a baseline taliro (for example one built from before the shared encoder
# pipeline, whose pack runs on one thread). Runs alternate, three of each; the medians and their ratios
# are printed. The runs on 1 and 4 threads write the same bytes.
# Usage: bench/pack_threads.sh [BUILD_DIR] [BASELINE_TALIRO]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
baseline=${2:-}
frames=${FRAMES:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bin/make_desktop_frames" "$work" "$frames"
player="$build/bin/taliro-player"

# Wall-clock seconds of one run.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }' 
}
median() { sort -g | sed -n 2p; }

declare -A runs=()
for round in 1 2 3; do
  runs[one]+="$(seconds "$build/bin/taliro" pack --force --threads 1 --player "$player" -o "$work/one" "$work")"$'\n'
  runs[four]+="$(seconds "$build/bin/taliro" pack --force --threads 4 --player "$player" -o "$work/four" "$work")"$'\n'
  if [ -n "$baseline" ]; then
    runs[baseline]+="$(seconds "$baseline" pack --player "$player" -o "$work/baseline" "$work")"$'\n'
  fi
done
cmp "$work/one" "$work/four"
one=$(printf '%s' "${runs[one]}" | median)
four=$(printf '%s' "${runs[four]}" | median)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
printf 'frames %d   1 thread %.2f s   4 threads %.2f s   four_over_one %.2f\n' "$frames" "$one" "$four" \
  "$(ratio "$one" "$four")"
if [ -n "$baseline" ]; then
  base=$(printf '%s' "${runs[baseline]}" | median)
  printf 'baseline %.2f s   four_over_baseline %.2f\n' "$base" "$(ratio "$base" "$four")"
fi
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
