#!/usr/bin/env bash
# Configures and builds one of the two sanitizer trees, then the given targets (default: all of them).
#   address: build-asan, clang with AddressSanitizer and UndefinedBehaviorSanitizer, the test suite and
#            the libFuzzer targets in one tree (scripts/sanitizer-tests.sh, scripts/fuzz-smoke.sh)
#   thread:  build-tsan, GCC with ThreadSanitizer
# Prints the tree's folder last. JOBS sets the build parallelism (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:?usage: sanitized-build.sh address|thread [TARGET...]}
shift
jobs=${JOBS:-$(nproc)}

# Line tables are all a sanitizer report needs, and cost a fraction of full debug information to build.
common=(-G Ninja -DTALIRO_WERROR=ON -DTALIRO_BENCH=OFF
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG"
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG")
case $kind in
  address)
    dir=${ASAN_BUILD_DIR:-$root/build-asan}
    options=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTALIRO_SANITIZE=address,undefined
      -DTALIRO_FUZZ=ON) ;;
  thread)
    dir=${TSAN_BUILD_DIR:-$root/build-tsan}
    common=("${common[@]/-gline-tables-only/-g1}")  # GCC's name for line tables only
    options=(-DTALIRO_SANITIZE=thread) ;;
  *)
    echo "sanitized-build.sh: unknown tree '$kind' (address or thread)" >&2
    exit 2 ;;
esac

cmake -S "$root" -B "$dir" "${common[@]}" "${options[@]}" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$dir" --parallel "$jobs" --target "$@" >&2
else
  cmake --build "$dir" --parallel "$jobs" >&2
fi
echo "$dir"
