#!/usr/bin/env bash
# Writes the default skin's two font pictures from their glyph text.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++17 -O2 -Wall -Wextra -o "$tmp/fontgen" tools/fontgen.cpp
"$tmp/fontgen" tools/fonts/normal.txt Skins/Default/FontNormal.bmp
"$tmp/fontgen" tools/fonts/small.txt Skins/Default/FontSmall.bmp
echo "wrote Skins/Default/FontNormal.bmp and Skins/Default/FontSmall.bmp"
