#!/usr/bin/env bash
# The layering check refuses each kind of wrong include, and passes a clean tree.
set -u
check=$(dirname "$0")/layering.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fails=0
expect() {  # rc wanted, file, line
  rm -rf "$tmp/t" && mkdir -p "$tmp/t/core" "$tmp/t/numeric" "$tmp/t/engine" "$tmp/t/lcd" "$tmp/t/modes"
  echo '#include "core/astring.h"' >"$tmp/t/core/ok.h"
  [ -n "$2" ] && mkdir -p "$tmp/t/$(dirname "$2")" && printf '%s\n' "$3" >"$tmp/t/$2"
  bash "$check" "$tmp/t" >/dev/null
  local rc=$?
  if [ "$rc" != "$1" ]; then
    echo "FAIL: $2 with '$3' gave $rc, not $1"
    fails=$((fails + 1))
  fi
}
expect 0 "" ""
expect 0 modes/a.cpp '#include "lcd/TCalcHost.h"'
expect 0 lcd/a.cpp '#include "lcd/TCalcHost.h"'
expect 0 engine/a_win32.cpp '#include <windows.h>'
expect 1 core/a.h '#include "numeric/acomplex.h"'
expect 1 numeric/a.cpp '#include "engine/atom.h"'
expect 1 engine/a.cpp '  #  include "lcd/TLCD.h"'
expect 1 lcd/a.cpp '#include "engine/atom.h"'
expect 1 modes/a.cpp '#include "app/TCalcButton.h"'
expect 1 modes/a.cpp '#include "app/TCalc.h"'
expect 1 lcd/a.cpp '#include "app/TCalc.h"'
expect 1 lcd/a.h '#include "app/TCalc_constants.h"'
expect 0 calc/a.cpp '#include "modes/uCalcRPN.h"'
expect 1 calc/a.cpp '#include "app/TCalc.h"'
expect 1 modes/a.cpp '#include "calc/TCalcCore.h"'
expect 1 calc/a.cpp '#include <windows.h>'
expect 1 numeric/a.cpp '#include <windows.h>'
expect 1 lcd/a.h '#include <windows.h>'
expect 1 lcd/a_win32.cpp '#include <windows.h>'
expect 1 modes/a.cpp '#include <Windows.h>'
expect 1 modes/a.cpp '#include <wingdi.h>'
expect 0 modes/a.cpp '#include <cwchar>'
[ $fails = 0 ] && echo "layering self-test: every wrong include is refused"
exit $((fails > 0))
