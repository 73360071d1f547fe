#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/<name>_fuzz.cpp) and runs them.
#   scripts/fuzz.sh [RUNS]   each target for RUNS inputs (default 1000000) of up to 1 KB,
#                            then RUNS inputs of up to 64 KB for at most 8 minutes, without
#                            libFuzzer's length control (so the inputs really grow that long); the corpus
#                            grows in BUILD/corpus/<name>, and the line gives runs, wall
#                            time and coverage of each run
#   scripts/fuzz.sh --ci     every committed seed once, then a short bounded run of each
#                            target, half with inputs of up to 1 KB and half up to 8 KB
#                            without length control (about a minute for all together,
#                            targets in parallel)
#   scripts/fuzz.sh --cov    line coverage of each target's reader files (named on the
#                            target's "// Covers:" line) over its seeds and grown corpus
# A target's source may name libFuzzer options of its own on a line
# "// Fuzzer options: ...". Options: -t NAME (only that target; repeatable), -B DIR (build folder, default
# build/fuzz), -j N (targets run at once, default the number of processors).
# Limits: 1 s and 256 MB for an input of up to 64 KB; more is a fault. On a
# machine loaded by other work, KQ_FUZZ_TIMEOUT=N gives N wall-clock seconds
# instead (units slower than 1 s are then reported as "Slowest unit"), and
# KQ_FUZZ_MAX_LEN=N mutates inputs of up to N bytes only (faster runs);
# KQ_FUZZ_SMALL_LEN (default 1024) and KQ_FUZZ_LONG_SECONDS (default 480) set
# the small run's input size and the long run's time.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=runs; runs=1000000; only=(); build=build/fuzz; jobs=$(nproc)
ci_seconds=${KQ_FUZZ_CI_SECONDS:-50}
while [ $# -gt 0 ]; do
  case $1 in
    --ci) mode=ci ;;
    --cov) mode=cov ;;
    -t) only+=("$2"); shift ;;
    -B) build=$2; shift ;;
    -j) jobs=$2; shift ;;
    *) runs=$1 ;;
  esac
  shift
done

# Smaller quarantine than ASan's default, so its memory does not count against the limit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

names=()
for src in fuzz/*_fuzz.cpp; do
  name=${src##*/}; name=${name%_fuzz.cpp}
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then continue; fi
  names+=("$name")
done
[ ${#names[@]} -gt 0 ] || { echo "fuzz: no targets"; exit 0; }

configure() {  # build folder, extra cmake arguments
  local dir=$1; shift
  [ -f "$dir/build.ninja" ] || cmake --preset fuzz -B "$dir" "$@" >/dev/null
  local exes=()
  for name in "${names[@]}"; do exes+=("fuzz_$name"); done
  if ! cmake --build "$dir" -j "$(nproc)" --target "${exes[@]}" >"$dir/build.log" 2>&1; then
    tail -30 "$dir/build.log"; echo "fuzz: build FAILED"; exit 1
  fi
}

# libFuzzer's arguments for one target; its crash files go to BUILD/artifacts/.
fuzzargs() {
  local name=$1
  args=(-timeout="${KQ_FUZZ_TIMEOUT:-1}" -report_slow_units=1 -rss_limit_mb=256 -max_len="${KQ_FUZZ_MAX_LEN:-65536}" -close_fd_mask=1
        -artifact_prefix="$build/artifacts/$name-")
  [ -f "fuzz/dict/$name.dict" ] && args+=(-dict="fuzz/dict/$name.dict")
  # A target's own libFuzzer options, from its "// Fuzzer options:" line.
  local own
  own=$(sed -n 's|^// Fuzzer options: ||p' "fuzz/${name}_fuzz.cpp")
  # shellcheck disable=SC2206
  [ -n "$own" ] && args+=($own)
  mkdir -p "$build/artifacts" "$build/corpus/$name" "fuzz/corpus/$name"
}

# Runs and coverage from the last status line of a log.
stats() {
  sed -n 's/^#\([0-9]*\).*cov: \([0-9]*\) ft: \([0-9]*\).*/\1 runs, cov \2, ft \3/p' "$1" | tail -1
}

# One libFuzzer run into a log of its own, with its wall time in LOG.time.
timed() {  # log, command...
  local log=$1 start=$SECONDS status=0; shift
  "$@" >"$log" 2>&1 || status=$?
  echo $((SECONDS - start)) >"$log.time"
  return $status
}

# Runs one target in the background mode's way; the exit status tells.
# Small inputs come first: they reach many more runs in the same time.
runone() {
  local name=$1 exe=$build/fuzz/fuzz_$1 log=$build/logs/$1 args
  fuzzargs "$name"
  rm -f "$log".*
  if [ $mode = ci ]; then
    local half=$(( per / 2 )); [ $half -ge 2 ] || half=2
    "$exe" "${args[@]}" -runs=0 "fuzz/corpus/$name" >"$log.seeds.log" 2>&1 &&
      timed "$log.small.log" "$exe" "${args[@]}" -max_len="${KQ_FUZZ_SMALL_LEN:-1024}" \
        -max_total_time="$half" "$build/corpus/$name" "fuzz/corpus/$name" &&
      timed "$log.long.log" "$exe" "${args[@]}" -max_len="${KQ_FUZZ_CI_MAX_LEN:-8192}" -len_control=0 \
        -max_total_time="$half" "$build/corpus/$name" "fuzz/corpus/$name"
  else
    timed "$log.small.log" "$exe" "${args[@]}" -max_len="${KQ_FUZZ_SMALL_LEN:-1024}" -runs="$runs" \
      "$build/corpus/$name" "fuzz/corpus/$name" &&
      timed "$log.long.log" "$exe" "${args[@]}" -len_control=0 -runs="$runs" -max_total_time="${KQ_FUZZ_LONG_SECONDS:-480}" \
        "$build/corpus/$name" "fuzz/corpus/$name"
  fi
}

# Each run's runs, wall time and coverage; the log of the last run made.
runstats() {  # name
  local base=$build/logs/$1 kind out=""
  for kind in small long; do
    [ -f "$base.$kind.log" ] || continue
    out="$out${out:+; }$kind: $(stats "$base.$kind.log") in $(cat "$base.$kind.log.time" 2>/dev/null || echo ?) s"
  done
  echo "${out:-no run}"
}
lastlog() {  # name
  local base=$build/logs/$1
  if [ -f "$base.long.log" ]; then echo "$base.long.log"
  elif [ -f "$base.small.log" ]; then echo "$base.small.log"
  else echo "$base.seeds.log"; fi
}

report() {  # name, status
  local log
  log=$(lastlog "$1")
  if [ "$2" -eq 0 ]; then
    echo "fuzz $1: ok, $(runstats "$1")"
  else
    echo "fuzz $1: FAILED ($(runstats "$1"))"
    grep -E "^(==[0-9]+==|SUMMARY|fuzz property|.*runtime error)" "$log" | head -8 || true
    ls "$build/artifacts/$1-"* 2>/dev/null | tail -3 | sed 's/^/  input: /' || true
    echo "  log: $log"
  fi
}

if [ $mode = cov ]; then
  cov=${build}-cov
  configure "$cov" -DCMAKE_CXX_FLAGS="-O1 -g -fsanitize=fuzzer-no-link -fprofile-instr-generate -fcoverage-mapping" \
    -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate"
  mkdir -p "$cov/profiles"
  for name in "${names[@]}"; do
    exe=$cov/fuzz/fuzz_$name
    rm -f "$cov/profiles/$name".*
    mkdir -p "$build/corpus/$name"
    LLVM_PROFILE_FILE="$cov/profiles/$name.raw" "$exe" -runs=0 -close_fd_mask=1 \
      "fuzz/corpus/$name" "$build/corpus/$name" >"$cov/$name.log" 2>&1 || true
    llvm-profdata merge -sparse "$cov/profiles/$name.raw" -o "$cov/profiles/$name.data"
    files=$(sed -n 's|^// Covers: ||p' "fuzz/${name}_fuzz.cpp")
    inputs=$(( $(ls "fuzz/corpus/$name" | wc -l) + $(ls "$build/corpus/$name" | wc -l) ))
    echo "=== $name ($inputs inputs): line coverage of ${files:-all files}"
    # shellcheck disable=SC2086
    llvm-cov report "$exe" -instr-profile="$cov/profiles/$name.data" $files |
      awk -v all="${files:+no}" 'NF >= 10 && $8 ~ /^[0-9]+$/ && (all == "" ? $1 == "TOTAL" : 1) {
        name = $1; sub(".*/(core|numeric|engine|lcd)/", "", name)
        printf "  %-28s lines %s of %s (%s)\n", name, $8 - $9, $8, $10 }'
  done
  exit 0
fi

build_dir=$build
configure "$build_dir"
mkdir -p "$build/logs"
waves=$(( (${#names[@]} + jobs - 1) / jobs ))
per=$(( ci_seconds / waves )); [ $per -ge 3 ] || per=3

fail=0; pids=(); started=()
finish() {  # waits for the oldest running target
  local name=${started[0]} pid=${pids[0]} status=0
  wait "$pid" || status=$?
  report "$name" $status
  [ $status -eq 0 ] || fail=$((fail + 1))
  pids=("${pids[@]:1}"); started=("${started[@]:1}")
}
for name in "${names[@]}"; do
  [ ${#pids[@]} -lt "$jobs" ] || finish
  runone "$name" & pids+=($!); started+=("$name")
done
while [ ${#pids[@]} -gt 0 ]; do finish; done
echo "fuzz: $(( ${#names[@]} - fail )) passed, $fail failed"
[ $fail -eq 0 ]
