#!/usr/bin/env bash
# Runs each libFuzzer target (clang, AddressSanitizer and UndefinedBehaviorSanitizer, in the sanitizer
# tree build-asan that the sanitizer tests use too) for FUZZ_SECONDS (default 20) on a copy of its seed
# corpus, a few at a time. Fails on any crash, hang, leak, sanitizer report or broken property; what broke
# is kept under the tree's fuzz-artifacts (keep it in fuzz/crashers/<name> once fixed, so that the suite
# replays it). JOBS sets the build parallelism and how many fuzzers run at once (default: the number of
# cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-20}
jobs=${JOBS:-$(nproc)}

names=()
for source in "$root"/fuzz/*_fuzzer.cpp; do names+=("$(basename "$source" .cpp)"); done
# The fuzz targets and what they link; nothing more when the sanitizer tests built the tree already.
build_dir=$(bash "$root/scripts/sanitized-build.sh" address "${names[@]}")

export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=$build_dir/fuzz-artifacts
mkdir -p "$artifacts"

# One fuzzer: its seeds copied so the committed corpus stays as it is; the log kept for the report.
runOne() {
  local name=$1
  mkdir -p "$work/$name"
  cp -r "$root/fuzz/corpus/$name/." "$work/$name/"
  # A decoded picture may take 256 MB (maxDecodedPixels), libjpeg's coefficients of one as much again,
  # the recording fuzzer's panel 4 MB: any single allocation above 512 MB, or 2 GB in all, is a fault.
  if "$build_dir/fuzz/$name" "$work/$name" -dict="$root/fuzz/taliro.dict" -max_total_time="$seconds" \
    -timeout=30 -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" \
    >"$work/$name.log" 2>&1; then
    echo "ok   $name: $(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log") runs"
  else
    echo "FAIL $name"
    tail -n 60 "$work/$name.log"
    return 1
  fi
}

failed=0
running=0
for name in "${names[@]}"; do
  runOne "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
if [ "$failed" -ne 0 ]; then
  echo "fuzzing found a fault; inputs are in $artifacts" >&2
  exit 1
fi
echo "all ${#names[@]} fuzzers ran ${seconds} s each without a fault"
