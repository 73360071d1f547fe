#!/usr/bin/env bash
# Starts or stops what the win64 tests need: a virtual display, a Wine prefix
# inside the build folder, a running wine server and a hidden window that keeps
# Wine's desktop process alive.  Usage: wine-session.sh start|stop BUILD_DIR [NAME]
# "start" prints the environment to eval. NAME gives a prefix of its own
# (BUILD_DIR/wine/NAME, with its own home and session), apart from the tests'.
set -euo pipefail
cmd=$1
build=$(cd "$2" && pwd)
name=${3:-}
export WINEPREFIX=$build/wine/${name:-prefix}
export HOME=$build/wine/${name:+$name-}home
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
WINE=/usr/lib/wine/wine64
SERVER=/usr/lib/wine/wineserver64
state=$build/wine/${name:+$name-}session

case $cmd in
start)
  mkdir -p "$WINEPREFIX" "$HOME" "$state"
  # A session of this prefix that still runs is joined: its wine server's
  # desktop, tray and clipboard live on that session's display.
  if [ -z "${DISPLAY:-}" ] && [ -f "$state/display" ] && [ -f "$state/xvfb.pid" ] &&
     kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; then
    export DISPLAY=$(cat "$state/display")
  fi
  if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    . "$(dirname "$0")/xvfb.sh"
    start_xvfb 1280x1024x24
    echo "$XVFB_PID" > "$state/xvfb.pid"
    echo "$DISPLAY" > "$state/display"
  fi
  $SERVER -p >/dev/null 2>&1 || true
  if [ ! -f "$WINEPREFIX/.kq-ready" ]; then
    $WINE wineboot -i >/dev/null 2>&1 || true
    $WINE reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    $WINE reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    touch "$WINEPREFIX/.kq-ready"
  fi
  if [ -f "$build/tests/winekeep.exe" ]; then
    $WINE "$build/tests/winekeep.exe" >/dev/null 2>&1 &
  fi
  # One short process in the foreground: returns once Wine's own helper
  # processes are up, so the first test does not race their start.
  $WINE reg query 'HKCU\Software\Wine' >/dev/null 2>&1 || true
  echo "export DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX"
  ;;
stop)
  $SERVER -k >/dev/null 2>&1 || true
  if [ -f "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    rm -f "$state/xvfb.pid" "$state/display"
  fi
  ;;
esac
