#!/usr/bin/env bash
# The Windows player's tests: cross-builds the Windows build with MinGW-w64 (build-win), then runs the
# tests labelled windows of the Linux build (build, made by scripts/build.sh) under Wine, in a Wine prefix
# made fresh for the run: the Windows unit tests, and the player's whole-process tests on Xvfb. JOBS sets
# the build and test parallelism (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
windows_build=${WINDOWS_BUILD_DIR:-$root/build-win}
linux_build=${LINUX_BUILD_DIR:-$root/build}

cmake -S "$root" -B "$windows_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DTALIRO_WERROR=ON >/dev/null
cmake --build "$windows_build" --parallel "$jobs"
cmake -S "$root" -B "$linux_build" -DTALIRO_WINDOWS_BUILD_DIR="$windows_build" >/dev/null
# The whole-process tests are a Linux program that starts the Windows player under Wine.
cmake --build "$linux_build" --parallel "$jobs" --target wine_player_tests
ctest --test-dir "$linux_build" --output-on-failure --parallel "$jobs" --timeout 300 -L windows
