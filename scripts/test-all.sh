#!/usr/bin/env bash
# Installs what is missing, builds native, win64 and win32, and runs every test:
# natively under the sanitizers, the check of the functions nothing reaches,
# and the win64 build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/setup.sh

# CI builds treat every compiler warning as an error.
for preset in native win64 win32; do
  echo "=== build $preset"
  cmake --preset "$preset" -DKQ_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

status=0
echo "=== test native"
ctest --preset native -j "$jobs" || status=1

# Every function nothing in the program reaches is one kept on purpose
# (scripts/unreached-kept.txt). The -O0 program's build folder is reused.
echo "=== unreached functions"
cmake --preset unreached >/dev/null
cmake --build --preset unreached -j "$jobs" >build/unreached.log 2>&1 || { tail -30 build/unreached.log; status=1; }
python3 scripts/unreached.py --check build/unreached || status=1

# The fuzz targets: their seeds once each, then a short bounded run (about a minute).
echo "=== fuzz"
cmake --preset fuzz -DKQ_WERROR=ON >/dev/null
# A loaded machine gets a little more time per input than a fuzzing campaign.
KQ_FUZZ_TIMEOUT=${KQ_FUZZ_TIMEOUT:-3} bash scripts/fuzz.sh --ci || status=1

echo "=== test win64 (Wine)"
trap 'scripts/wine-session.sh stop build/win64' EXIT
eval "$(scripts/wine-session.sh start build/win64)"
# A Wine process that hangs while Wine itself starts up is tried once more;
# each retry says in the log which test and why ("retry: ...").
scripts/ctest-retry.sh after-timeout:2 --preset win64 -j "$jobs" --timeout 120 -LE e2e || status=1
# The end-to-end runs drive the real window by synthetic input on a loaded
# machine: a run that fails is tried once more, and says so in the log.
echo "=== end-to-end (Wine, Xvfb)"
scripts/ctest-retry.sh until-pass:2 --preset win64 -L e2e --output-on-failure || status=1

exit $status
