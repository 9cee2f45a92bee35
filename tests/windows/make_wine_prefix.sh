#!/usr/bin/env bash
# Makes a fresh 64-bit Wine prefix for one test run: no Mono or Gecko installers (nothing is fetched), no
# menu entries written to the desktop, "宋体" and "SimSun" replaced by the CJK font the setup installs
# (AR PL UMing CN), no crash dialog, windows framed by Wine itself, and a wineserver with Wine's own services kept running for the run
# (stop_wine.sh ends them), so that each test starts only its program. An earlier prefix at the same
# path goes, with the X server of its run.
#
# Wine's desktop process (explorer) is started by the first program that opens a window, on the display
# that program has, and serves every later program of the prefix: started by a test without a display,
# it runs without a display driver and no later window is ever shown; started on a test's own X server,
# it loses its display when that test ends. So the run has an X server of its own for the desktop
# process, started here (display and process id kept in the prefix) and stopped by stop_wine.sh.
set -euo pipefail
prefix=$1
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine takes the text of its command line in the locale's encoding.
export LC_ALL=C.UTF-8
unset DISPLAY

if [ -d "$prefix" ]; then
  bash "$here/stop_wine.sh" "$prefix"
  rm -rf "$prefix"
fi
wineboot --init >/dev/null 2>&1
font="AR PL UMing CN"
for face in 宋体 SimSun 新宋体 NSimSun; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "$font" /f >/dev/null 2>&1
done
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
# Wine draws and places the windows itself: on Xvfb no window manager runs, and Wine would wait 2 s for
# one every time a window it leaves to one is hidden.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w

# The desktop's X server: Xvfb picks a free display and writes its number to the file.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$prefix/desktop-display" \
  </dev/null >/dev/null 2>&1 &
echo $! >"$prefix/desktop-xvfb-pid"
for _ in $(seq 100); do
  grep -q . "$prefix/desktop-display" && break
  sleep 0.1
done
grep -q . "$prefix/desktop-display" || { echo "make_wine_prefix.sh: Xvfb reported no display" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$prefix/desktop-display")

# The services outlive the program that starts them: they must not hold the caller's output open.
wineserver --persistent </dev/null >/dev/null 2>&1
# Any call into the window library starts the services and the desktop process, here on the run's X server.
wine rundll32.exe user32.dll,MessageBeep </dev/null >/dev/null 2>&1
