#!/usr/bin/env bash
# Builds the optimised native benchmarks and runs each of them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" >/dev/null
shopt -s nullglob
for exe in build/bench/bench/bench_*; do
  echo "=== ${exe##*/}"
  "$exe" "$@"
done
