#!/usr/bin/env bash
# Configures and builds everything into the given build directory (default: build). Further arguments
# go to cmake (e.g. -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g -DNDEBUG" for full debug information).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build}
shift || true
# Line tables and function names (-g1) are what a backtrace or a profile needs; full debug information
# nearly doubles the build's time.
cmake -S "$root" -B "$build_dir" -G Ninja -DTALIRO_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  "$@" >/dev/null
cmake --build "$build_dir" --parallel
