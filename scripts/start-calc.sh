#!/usr/bin/env bash
# Lays out an installation folder (the program and Skins/Default), writes
# MainPath into a Wine prefix of its own and starts the calculator.
# Without a display it runs it on a virtual one, saves a screenshot of the
# window, says where, and stops it.
#   start-calc.sh PROGRAM.exe [calculator options]
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$(realpath "$1")
shift
build=$(dirname "$(dirname "$exe")")
install=$build/install
export WINEPREFIX=$build/wine/calc-prefix
export HOME=$build/wine/calc-home
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
WINE=/usr/lib/wine/wine64
SERVER=/usr/lib/wine/wineserver64
shot=${KQ_SCREENSHOT:-$build/kqcalc-screenshot.png}

rm -rf "$install"
mkdir -p "$install/Skins" "$WINEPREFIX" "$HOME"
cp "$exe" "$install/kqcalc2.exe"
cp -r Skins/Default "$install/Skins/Default"

xvfb_pid=""
cleanup() {
  $SERVER -k >/dev/null 2>&1 || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}

headless=0
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  headless=1
  . scripts/xvfb.sh
  start_xvfb 1024x768x24
  xvfb_pid=$XVFB_PID
  trap cleanup EXIT
fi

$SERVER -p >/dev/null 2>&1 || true
if [ ! -f "$WINEPREFIX/.kq-ready" ]; then
  echo "start-calc: preparing the Wine prefix $WINEPREFIX"
  $WINE wineboot -i >/dev/null 2>&1 || true
  $WINE reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  $WINE reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  touch "$WINEPREFIX/.kq-ready"
fi
winpath=$($WINE winepath -w "$install" 2>/dev/null | tr -d '\r')
$WINE reg add 'HKLM\SOFTWARE\VI Zodidaviva' /v MainPath /d "$winpath" /f >/dev/null 2>&1
echo "start-calc: installed in $install (MainPath $winpath)"

if [ $headless -eq 0 ]; then
  echo "start-calc: starting the calculator on $DISPLAY"
  exec $WINE "$install/kqcalc2.exe" "$@"
fi

$WINE "$install/kqcalc2.exe" "$@" &
calc=$!
wid=""
for _ in $(seq 150); do
  wid=$(xdotool search --onlyvisible --name '^VI Zodidaviva$' 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
if [ -z "$wid" ]; then
  echo "start-calc: the calculator's window did not appear" >&2
  exit 1
fi
sleep 2  # past the logo
import -window "$wid" "$shot"
echo "start-calc: no display; ran the calculator on a virtual display and saved its window to $shot"
kill "$calc" 2>/dev/null || true
