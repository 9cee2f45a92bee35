#!/usr/bin/env bash
# Stops the wineserver of the test run's prefix (and with it any Wine process left in that prefix), then
# the X server the prefix's desktop ran on.
set -euo pipefail
prefix=$1
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
pid_file=$prefix/desktop-xvfb-pid
if [ -f "$pid_file" ]; then
  pid=$(cat "$pid_file")
  # Only the Xvfb this run started: the number may have been given to another process since.
  if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
    kill "$pid"
  fi
  rm -f "$pid_file"
fi
