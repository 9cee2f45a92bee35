#!/usr/bin/env bash
# Makes a fresh 64-bit Wine prefix for one test run: no Mono or Gecko installers (nothing is fetched),
# "宋体" and "SimSun" replaced by the CJK font the setup installs (AR PL UMing CN), no crash dialog, and
# a wineserver with Wine's own services kept running for the run (stop_wine.sh ends them), so that each
# test starts only its program. An earlier prefix at the same path goes.
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes the text of its command line in the locale's encoding.
export LC_ALL=C.UTF-8
unset DISPLAY

if [ -d "$prefix" ]; then
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
fi
wineboot --init >/dev/null 2>&1
font="AR PL UMing CN"
for face in 宋体 SimSun 新宋体 NSimSun; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "$font" /f >/dev/null 2>&1
done
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
wineserver -w
# The services outlive the program that starts them: they must not hold the caller's output open.
wineserver --persistent </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
