#!/usr/bin/env bash
# Compares two sets of screen pictures (scripts/screens.sh) pixel by pixel:
# prints each picture that differs with the number of differing pixels (or
# that is missing from one set, or of another size), then a summary.
#   screens-compare.sh DIR_A DIR_B
# Exit code 0 when every picture is the same, 1 when any differs, 2 on a
# usage error.
set -euo pipefail
if [ $# -ne 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
  echo "usage: $0 DIR_A DIR_B" >&2
  exit 2
fi
a=$1
b=$2
names=$( (cd "$a" && ls -- *.png; cd "$b" && ls -- *.png) 2>/dev/null | sort -u)
[ -n "$names" ] || { echo "no pictures in $a or $b" >&2; exit 2; }
total=0
differ=0
for name in $names; do
  total=$((total + 1))
  if [ ! -f "$a/$name" ] || [ ! -f "$b/$name" ]; then
    [ -f "$a/$name" ] && echo "$name: missing from $b" || echo "$name: missing from $a"
    differ=$((differ + 1))
    continue
  fi
  size_a=$(identify -format '%wx%h' "$a/$name")
  size_b=$(identify -format '%wx%h' "$b/$name")
  if [ "$size_a" != "$size_b" ]; then
    echo "$name: size $size_a against $size_b"
    differ=$((differ + 1))
    continue
  fi
  # compare prints the count on stderr and exits 1 when the pictures differ.
  count=$(compare -metric AE "$a/$name" "$b/$name" null: 2>&1 || true)
  if ! [[ $count =~ ^[0-9][0-9.e+]*$ ]]; then
    echo "$name: cannot compare: $count"
    differ=$((differ + 1))
  elif [ "$count" != 0 ]; then
    echo "$name: $count pixels differ"
    differ=$((differ + 1))
  fi
done
if [ "$differ" = 0 ]; then
  echo "all $total pictures are the same"
  exit 0
fi
echo "$differ of $total pictures differ"
exit 1
