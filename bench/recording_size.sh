#!/usr/bin/env bash
# Size and quality of taliro recordings against H.264 and VP9 on generated screen-like frames.
# Needs the ffmpeg command (with libx264 and libvpx); it is installed here when missing, as the
# benchmark alone uses it. Arguments: sizes as WIDTHxHEIGHT[:FRAMES] (default 800x600:300
# 1920x1080:300 3840x2160:150). The build folder is $BUILD_DIR (default build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
if ! command -v ffmpeg >/dev/null; then
  apt-get install -y --no-install-recommends ffmpeg
fi
cmake --build "$build_dir" --target recording_size_bench --parallel 6
exec "$build_dir/bin/recording_size_bench" "$@"
