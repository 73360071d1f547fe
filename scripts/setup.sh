#!/usr/bin/env bash
# Installs the Debian packages the builds and tests need; skips what is present.
set -euo pipefail
pkgs=(cmake ninja-build g++ googletest libgtest-dev
      g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
      wine64 xvfb xauth xdotool xclip x11-utils x11-apps imagemagick
      clang libclang-rt-14-dev libbenchmark-dev python3)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi
echo "setup: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done"
