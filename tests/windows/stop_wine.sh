#!/usr/bin/env bash
# Stops the wineserver of the test run's prefix (and with it any Wine process left in that prefix).
set -euo pipefail
WINEPREFIX=$1 wineserver -k 2>/dev/null || true
