#!/usr/bin/env bash
# Runs the test suite under the sanitizers: everything once under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan, which also holds the fuzz targets), then the tests that start
# threads, hand work to the UI thread or run whole processes under ThreadSanitizer (build-tsan). Any
# report fails the run. The package, the installed tree, the layering of the sources and the Windows
# player are checked by the plain build's run only: a sanitizer adds nothing to them.
# JOBS sets the build and test parallelism (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan.supp}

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
asan_dir=$(bash "$root/scripts/sanitized-build.sh" address)
ctest --test-dir "$asan_dir" --output-on-failure --parallel "$jobs" --timeout 600

echo "== ThreadSanitizer"
# Only the programs this run tests (the whole-process tests bring the player and the tool along).
tsan_programs=(recording_tests graphics_tests lifecycle_tests runtime_tests platform_tests gui_tests encoding_tests tools_tests
  record_tests capture_tests video_tests)
tsan_dir=$(bash "$root/scripts/sanitized-build.sh" thread "${tsan_programs[@]}")
pattern=$(suitesOf "$tsan_dir" "${tsan_programs[@]}")
ctest --test-dir "$tsan_dir" --output-on-failure --parallel "$jobs" --timeout 600 -R "$pattern"
