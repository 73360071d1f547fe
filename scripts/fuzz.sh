#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each of them.
#   scripts/fuzz.sh [RUNS]        each target for RUNS inputs (default 1000000), corpus grows in build/fuzz/corpus
#   scripts/fuzz.sh --ci          regression over the committed seeds plus a short bounded run per target
#   scripts/fuzz.sh -t NAME ...   only the named target(s)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=runs; runs=1000000; only=()
while [ $# -gt 0 ]; do
  case $1 in
    --ci) mode=ci ;;
    -t) only+=("$2"); shift ;;
    *) runs=$1 ;;
  esac
  shift
done
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null
shopt -s nullglob
targets=(build/fuzz/fuzz/fuzz_*)
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets"; exit 0; }
fail=0; ran=0
for exe in "${targets[@]}"; do
  name=${exe##*/fuzz_}
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then continue; fi
  seeds=fuzz/corpus/$name
  work=build/fuzz/corpus/$name
  mkdir -p "$work" "$seeds"
  args=(-timeout=1 -rss_limit_mb=256 -max_len=65536 -print_final_stats=0)
  [ -f fuzz/dict/$name.dict ] && args+=(-dict=fuzz/dict/$name.dict)
  log=build/fuzz/$name.log
  if [ $mode = ci ]; then
    # Every committed seed once, then a short run from them.
    if "$exe" "${args[@]}" -runs=0 "$seeds" >"$log" 2>&1 &&
       "$exe" "${args[@]}" -max_total_time=4 "$work" "$seeds" >>"$log" 2>&1; then
      echo "fuzz $name: ok ($(grep -c . "$log") log lines)"
    else
      echo "fuzz $name: FAILED"; tail -30 "$log"; fail=$((fail + 1))
    fi
  else
    if "$exe" "${args[@]}" -runs="$runs" "$work" "$seeds" >"$log" 2>&1; then
      cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
      echo "fuzz $name: $runs runs, $cov"
    else
      echo "fuzz $name: FAILED"; tail -30 "$log"; fail=$((fail + 1))
    fi
  fi
  ran=$((ran + 1))
done
echo "fuzz: $((ran - fail)) passed, $fail failed"
[ $fail -eq 0 ]
