#!/usr/bin/env bash
# Installs what is missing, builds the calculator and starts it under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j "$(nproc)"
exec bash scripts/start-calc.sh build/win64/app/kqcalc2.exe "$@"
