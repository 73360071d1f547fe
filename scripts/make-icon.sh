#!/usr/bin/env bash
# Writes the program's icon (app/kqcalc.ico) from the drawing in tools/icongen.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++17 -O2 -Wall -Wextra -o "$tmp/icongen" tools/icongen.cpp
"$tmp/icongen" app/kqcalc.ico
echo "wrote app/kqcalc.ico"
