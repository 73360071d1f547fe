#!/usr/bin/env bash
# Builds the win64 tree and runs the Win32 program's benchmarks under Wine:
# start to first paint, and a key press to the repainted window.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/win64}
cmake --preset win64 -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target bench_wine_startup
eval "$(bash scripts/wine-session.sh start "$build")"
trap 'bash scripts/wine-session.sh stop "$build"' EXIT
export HOME=$PWD/$build/wine/home WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
src=$(/usr/lib/wine/wine64 winepath -w "$PWD" 2>/dev/null | tr -d '\r')
for run in 1 2 3; do
  echo "run $run:"
  /usr/lib/wine/wine64 "$build/bench/wine/bench_wine_startup.exe" "$src" 300
done
