#!/usr/bin/env bash
# The interpreter's benchmark of an earlier commit beside this tree's, in one
# run: both built with the bench preset (the earlier one in a temporary
# worktree), then started in turns on one CPU; per benchmark the median over
# the runs of each, in microseconds a line (or an item), and new/old.
#   bench-compare.sh [-r RUNS] [-c CPU] [-f FILTER] [-b BENCH] REV
#   bench-compare.sh [options] -o TREE  # a checkout of the earlier commit kept
#   bench-compare.sh c5e6be7            # before the exact decimal reader
set -euo pipefail
cd "$(dirname "$0")/.."
runs=7 cpu=1 filter='Typed|Long' bench=ainter old=
while getopts r:c:f:b:o: opt; do
  case $opt in
    r) runs=$OPTARG ;;
    c) cpu=$OPTARG ;;
    f) filter=$OPTARG ;;
    b) bench=$OPTARG ;;
    o) old=$(cd "$OPTARG" && pwd) ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
out=$(mktemp -d "${TMPDIR:-/tmp}/bench-runs.XXXXXX")
if [ -n "$old" ]; then
  rev=$(git -C "$old" rev-parse HEAD)
  trap 'rm -rf "$out"' EXIT
else
  rev=${1:?"an earlier commit to compare with"}
  old=$(mktemp -d "${TMPDIR:-/tmp}/bench-old.XXXXXX")
  trap 'git worktree remove --force "$old" >/dev/null 2>&1 || rm -rf "$old"; rm -rf "$out"' EXIT
  git worktree add --detach "$old" "$rev" >/dev/null 2>&1
fi
for tree in "$old" .; do
  (cd "$tree" && cmake --preset bench >/dev/null && cmake --build --preset bench -j 3 --target "bench_$bench" >/dev/null)
done

for run in $(seq "$runs"); do
  for side in old new; do
    tree=.
    [ "$side" = old ] && tree=$old
    taskset -c "$cpu" "$tree/build/bench/bench/bench_$bench" --benchmark_filter="$filter" \
      --benchmark_format=json >"$out/$side-$run.json" 2>/dev/null
  done
done

echo "bench_$bench, $(git rev-parse --short "$rev") against $(git rev-parse --short HEAD)$(git diff --quiet HEAD || echo ' with changes')," \
  "median of $runs alternated runs on CPU $cpu (microseconds a line or item, CPU time)"
python3 - "$out" "$runs" <<'EOF'
import json, statistics, sys
out, runs = sys.argv[1], int(sys.argv[2])
def each(side):
    per = {}
    for run in range(1, runs + 1):
        for b in json.load(open(f"{out}/{side}-{run}.json"))["benchmarks"]:
            rate = b.get("lines_per_second") or b.get("items_per_second")
            us = 1e6 / rate if rate else b["cpu_time"] / 1000  # rates count CPU time
            per.setdefault(b["name"], []).append(us)
    return {k: statistics.median(v) for k, v in per.items()}
old, new = each("old"), each("new")
print(f"{'benchmark':<16}{'old':>10}{'new':>10}{'new/old':>9}")
for name in old:
    if name in new:
        print(f"{name:<16}{old[name]:>10.3f}{new[name]:>10.3f}{new[name] / old[name]:>9.2f}")
EOF
