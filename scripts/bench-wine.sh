#!/usr/bin/env bash
# Builds the win64 tree and runs the Win32 program's benchmarks under Wine:
# launch to window mapped on the X display, the calculator against a bare
# window of the same size in one run (medians); start to first paint inside
# the program, split into its stages; and a key press to the repainted window.
#   bench-wine.sh [BUILD_DIR [RUNS]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/win64}
runs=${2:-9}
cmake --preset win64 -B "$build" >/dev/null
cmake --build "$build" -j 3 --target bench_wine_startup bench_wine_bare_window kqcalc2 winekeep
cc -O2 -o "$build/bench/wine/mapwait" bench/wine/mapwait.c -lX11
eval "$(bash scripts/wine-session.sh start "$build")"
trap 'bash scripts/wine-session.sh stop "$build"' EXIT
export HOME=$PWD/$build/wine/home WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
WINE=/usr/lib/wine/wine64

# An installation folder named in the registry, and a saved state of 100
# values, 200 history lines and 20 variables in place.
install=$PWD/$build/bench/wine/install
rm -rf "$install"
mkdir -p "$install/Skins"
cp "$build/app/kqcalc2.exe" "$install/"
cp -r Skins/Default "$install/Skins/"
win=$($WINE winepath -w "$install" 2>/dev/null | tr -d '\r')
$WINE reg add 'HKLM\SOFTWARE\VI Zodidaviva' /v MainPath /d "$win" /f >/dev/null 2>&1
appdata=$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -type d -name Roaming 2>/dev/null | head -1)
rm -f "$appdata/VI Zodidaviva/kqcalc.xml" "$appdata/VI Zodidaviva/kqcalc.rgn"
$WINE "$build/bench/wine/bench_wine_startup.exe" "$win" --write-state

# The window's size is the background picture's.
read -r width height < <(od -An -t d4 -j 18 -N 8 Skins/Default/Background.bmp)
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
launch() { "$build/bench/wine/mapwait" "$width" "$height" 20000 $WINE "$@"; }
# One start of each first, uncounted: it reads the files into the cache and
# the calculator saves its window shape.
launch "$build/bench/wine/bench_wine_bare_window.exe" "$width" "$height" >/dev/null
launch "$install/kqcalc2.exe" >/dev/null
bare=() calc=()
for run in $(seq "$runs"); do
  bare+=("$(launch "$build/bench/wine/bench_wine_bare_window.exe" "$width" "$height")")
  calc+=("$(launch "$install/kqcalc2.exe")")
done
b=$(printf '%s\n' "${bare[@]}" | median)
c=$(printf '%s\n' "${calc[@]}" | median)
echo "launch to window mapped (median of $runs): calculator $c ms, bare window $b ms," \
  "ratio $(awk -v c="$c" -v b="$b" 'BEGIN {printf "%.2f", c / b}')"
echo "  calculator: ${calc[*]}"
echo "  bare window: ${bare[*]}"

for run in 1 2 3; do
  echo "run $run:"
  $WINE "$build/bench/wine/bench_wine_startup.exe" "$win" 300
done
