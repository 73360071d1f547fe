#!/usr/bin/env bash
# Writes the default skin's background picture and Skin.csk from the key
# table in tools/skingen.cpp (needs libfreetype-dev and fonts-dejavu-core).
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++17 -O2 -Wall -Wextra $(pkg-config --cflags freetype2) -o "$tmp/skingen" tools/skingen.cpp $(pkg-config --libs freetype2)
"$tmp/skingen" /usr/share/fonts/truetype/dejavu Skins/Default
