#!/usr/bin/env bash
# Installs what the project needs, builds it and runs the whole test suite. GUI tests start their own
# Xvfb servers on free displays and stop them again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
build_dir=$root/build
bash "$root/scripts/build.sh" "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --timeout 300 -LE windows
# The Windows player, cross-built and tested under Wine.
bash "$root/scripts/windows-tests.sh"
# The suite again under AddressSanitizer + UndefinedBehaviorSanitizer and ThreadSanitizer, then every
# fuzzer for FUZZ_SECONDS (default 20) each: the corpora themselves are replayed by the suite.
bash "$root/scripts/sanitizer-tests.sh"
bash "$root/scripts/fuzz-smoke.sh"
