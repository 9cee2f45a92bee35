#!/usr/bin/env bash
# Runs a Windows program of the tests under Wine in the test run's prefix, without a display unless the
# caller gives one: wine_run.sh PREFIX PROGRAM [ARGUMENTS...]
set -euo pipefail
export WINEPREFIX=$1 WINEDEBUG=-all LC_ALL=C.UTF-8
shift
exec wine "$@"
