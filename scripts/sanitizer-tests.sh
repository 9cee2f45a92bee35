#!/usr/bin/env bash
# Runs the test suite under the sanitizers: everything once under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan), then the tests that start threads, hand work to the UI thread
# or run whole processes under ThreadSanitizer (build-tsan). Any report fails the run.
# JOBS sets the build and test parallelism (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan.supp}

configure() {  # build directory, then cmake options
  local dir=$1
  shift
  # Line tables are all a sanitizer report needs, and cost a fraction of full debug information to build.
  cmake -S "$root" -B "$dir" -G Ninja -DTALIRO_WERROR=ON -DTALIRO_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@" >/dev/null
}

# The ctest names of every test in the given test programs: their suites as one pattern.
suitesOf() {  # build directory, then test program names
  local dir=$1
  shift
  local suites=()
  for program in "$@"; do
    [ -x "$dir/bin/$program" ] || continue
    while IFS= read -r suite; do suites+=("$suite"); done < <("$dir/bin/$program" --gtest_list_tests |
      sed -n 's/^\([A-Za-z_][A-Za-z0-9_/]*\)\..*/\1/p')
  done
  local IFS='|'
  echo "^(${suites[*]})\\."
}

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
configure "$root/build-asan" -DTALIRO_SANITIZE=address,undefined
cmake --build "$root/build-asan" --parallel "$jobs"
ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$jobs" --timeout 600 -LE windows

echo "== ThreadSanitizer"
# Only the programs this run tests (the whole-process tests bring the player and the tool along).
tsan_programs=(recording_tests graphics_tests lifecycle_tests runtime_tests platform_tests gui_tests encoding_tests tools_tests
  record_tests capture_tests)
configure "$root/build-tsan" -DTALIRO_SANITIZE=thread
cmake --build "$root/build-tsan" --parallel "$jobs" --target "${tsan_programs[@]}"
pattern=$(suitesOf "$root/build-tsan" "${tsan_programs[@]}")
ctest --test-dir "$root/build-tsan" --output-on-failure --parallel "$jobs" --timeout 600 -R "$pattern"
