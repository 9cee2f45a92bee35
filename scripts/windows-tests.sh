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
# The whole-process tests are a Linux program of the Linux build that starts the Windows player under
# Wine; the Linux build names the Windows build it tests when it is configured (its own build-win unless
# TALIRO_WINDOWS_BUILD_DIR says otherwise), and is not configured again here.
configured=$(sed -n 's/^TALIRO_WINDOWS_BUILD_DIR:PATH=//p' "$linux_build/CMakeCache.txt")
if [ "$configured" != "$windows_build" ]; then
  echo "windows-tests.sh: $linux_build tests the Windows build $configured, not $windows_build;" \
    "configure it with -DTALIRO_WINDOWS_BUILD_DIR=$windows_build" >&2
  exit 2
fi
cmake --build "$linux_build" --parallel "$jobs" --target wine_player_tests
ctest --test-dir "$linux_build" --output-on-failure --parallel "$jobs" --timeout 300 -L windows
