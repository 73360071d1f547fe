#!/usr/bin/env bash
# Runs ctest and tries its failed tests again, saying in the log which test is
# tried again, why and which attempt it is, so that a flaky test shows.
#
#   scripts/ctest-retry.sh after-timeout:2 --preset win64 -j 8 --timeout 120 -LE e2e
#   scripts/ctest-retry.sh until-pass:2 --preset win64 -L e2e --output-on-failure
#
# after-timeout:N tries a test that timed out again, up to N runs in all;
# until-pass:N does so for a test that failed for any reason. The later runs
# take the same arguments and only the tests to try again (-R). The exit
# status is ctest's: 0 when every test passed in its last run.
set -uo pipefail

usage() {
  echo "usage: $0 after-timeout:N|until-pass:N CTEST_ARGUMENTS..." >&2
  exit 2
}

[ $# -ge 1 ] || usage
mode=${1%%:*}
attempts=${1#*:}
shift
case $mode in after-timeout|until-pass) ;; *) usage ;; esac
[[ $attempts =~ ^[1-9][0-9]*$ ]] || usage

out=$(mktemp)
trap 'rm -f "$out"' EXIT

# Runs ctest with the arguments given, its output to the log and to $out.
run() {
  ctest "$@" 2>&1 | tee "$out"
  return "${PIPESTATUS[0]}"
}

# The failed tests of the last run, one a line: "name<TAB>reason" (Failed,
# Timeout, SEGFAULT, ...), from ctest's list after "The following tests FAILED:".
failures() {
  sed -n '/^The following tests FAILED:/,/^[^[:space:]]/s/^[[:space:]]*[0-9][0-9]* - \(.*\) (\([^)]*\))$/\1\t\2/p' "$out"
}

# A test name as a regular expression that matches only it.
quote() {
  printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g'
}

run "$@"
status=$?
attempt=1
forGood=0  # a test failed in a way that is not tried again
while [ "$status" -ne 0 ] && [ "$attempt" -lt "$attempts" ]; do
  retry=()
  while IFS=$'\t' read -r name reason; do
    if [ "$reason" = Timeout ] || [ "$mode" = until-pass ]; then
      retry+=("$name")
      [ "$reason" = Timeout ] && cause=timeout || cause=failure
      echo "retry: $name after $cause (attempt $((attempt + 1)))"
    else
      forGood=1
    fi
  done < <(failures)
  # Nothing to try again: the tests failed for good, or ctest itself failed.
  [ ${#retry[@]} -gt 0 ] || break
  pattern=
  for name in "${retry[@]}"; do
    pattern+="${pattern:+|}$(quote "$name")"
  done
  attempt=$((attempt + 1))
  run "$@" -R "^($pattern)\$"
  status=$?
done
# ctest's status for failed tests, when only the tests tried again passed.
[ "$forGood" = 0 ] || [ "$status" -ne 0 ] || status=8
exit "$status"
