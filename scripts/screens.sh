#!/usr/bin/env bash
# Pictures of every screen of the real program, one PNG a state, to compare
# two versions pixel by pixel (scripts/screens-compare.sh).
#   screens.sh OUTDIR [BUILD_DIR]
# BUILD_DIR (default build/win64) holds app/kqcalc2.exe and, for a quick
# start, tests/winekeep.exe. The program runs under Wine on a virtual display
# of its own, in a Wine prefix of its own (BUILD_DIR/wine/screens, apart from
# the tests' prefix), from an installation folder with the default skin and
# no saved state. Each run below is one fresh start, driven with xdotool:
# clicks on the skin's keys by their action, keys of the keyboard.
# After each input the script waits until the window's picture changes (at
# most 3 s; a step that changes nothing is reported); a picture is taken
# once the window has stayed the same for three captures in a row (the
# program has no timers, so a still window is a finished one). Pictures are
# of the whole window. The logo is the first still picture after the start.
# Files: OUTDIR/logo.png and OUTDIR/NAME.png for each =NAME below (the PNG
# files already in OUTDIR are removed first). The whole run has a time
# limit (KQ_SCREENS_LIMIT seconds, default 600); the program and the session
# are stopped at the end, also after a failure or the time limit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 OUTDIR [BUILD_DIR]" >&2; exit 2; }
out=$(mkdir -p "$1" && cd "$1" && pwd)
build=$(cd "${2:-$root/build/win64}" && pwd)
exe=$build/app/kqcalc2.exe
[ -f "$exe" ] || { echo "no $exe (build the target kqcalc2)" >&2; exit 2; }
limit=${KQ_SCREENS_LIMIT:-600}

# Runs: NAME | STEPS, separated by blanks:
#   KEY      an xdotool key name (4, shift+9, Return, F2, ...)
#   @ACTION  a click on the skin key whose first action is ACTION
#   =NAME    the picture NAME.png
runs=(
  "rpn | =rpn-empty 1 2 3 =rpn-typing Escape
     4 2 Return 2 Return 3 slash parenleft 1 comma 2 Return bracketleft 1 comma 2 comma 3 Return
     5 underscore k m Return
     bracketleft 1 comma 2 comma 3 comma 4 comma 5 comma 6 comma 7 comma 8 comma 9 comma 1 0 comma 1 1 comma 1 2 Return
     quotedbl h e l l o space w o r l d space t h i s space i s space l o n g Return =rpn-stack
     Up =rpn-select Up =rpn-select-2 @btnCancel
     @btnMode1 =shift-1 @btnMode1 @btnMode2 =shift-2 @btnMode2 @btnAlpha =shift-alpha @btnAlpha
     @btnAdd =rpn-error Return
     @btnMode1 @btnBackSpace =rpn-confirm F2
     7 @btnMode1 @btnX =box-sto shift+a Return
     @btnMode =menu-config Return =menu-mode Escape
     @btnMode 2 Return =box-precision Escape
     @btnMode 3 Return =menu-format Escape
     @btnMode 4 Return =menu-angle Escape
     @btnMathMenu =menu-math Escape
     @btnMode1 @btnCat =menu-real Escape
     @btnMode2 @btnCat =menu-complex Escape
     @btnMode1 @btnDrop =menu-base Escape
     @btnMathMenu 5 Return =menu-bits Escape
     @btnMathMenu 6 Return =menu-logic Escape
     @btnMathMenu 7 Return =menu-vector Escape
     @btnMode1 @btnMathMenu =menu-trig Escape
     @btnMode2 @btnMathMenu =menu-hyper Escape
     @btnMode1 @btnSwap =menu-calc Down Return =menu-deriv-integ Escape
     @btnMode2 @btnDrop =menu-solve Escape
     @btnMode2 @btnSwap =menu-alg Escape
     @btnCat =menu-catalog Up =menu-catalog-end Escape
     @btnUnitsMenu =menu-units Return =menu-units-category Escape
     @btnApps =menu-apps Escape
     @btnMode1 @btnMode =app-constants Escape
     @btnMode1 @btnApps =app-variables F1 =app-variables-edit shift+b Return =app-variables-type
       Return =app-variables-value 3 Return =app-variables-added Escape
     @btnMode2 @btnMode =app-tvm F1 =app-tvm-value Escape Escape
     @btnApps 4 Return =app-unitconv F1 =app-unitconv-category Escape
       F2 =app-unitconv-value Escape F3 =app-unitconv-unit Escape Escape
     @btnMode 3 Return Down Return 1 Return 7 slash =rpn-exponential
     @btnMode 3 Return Down Return 1 Return 7 slash =rpn-fixed
     @btnMode 4 Return Down Return =rpn-degree"
  "alg | @btnMode Return Up Return =alg-empty
     2 plus 3 Return 4 shift+1 Return @btnSin 0 Return parenleft 1 comma 2 Return =alg-history
     1 plus 2 =alg-typing Escape
     Up =alg-select Up =alg-select-2 Escape
     shift+9 1 plus 2 shift+0 shift+0 Return =alg-error Return Escape
     F6 =alg-confirm F2
     @btnMode1 @btnX =alg-sto Escape"
)

work=$(mktemp -d "${TMPDIR:-/tmp}/kq-screens.XXXXXX")
session_up=""
watchdog=""
finish() {
  local rc=$?
  trap - EXIT TERM INT
  [ -z "$watchdog" ] || kill "$watchdog" 2>/dev/null || true
  if [ -n "$CALC_PID" ] && kill -0 "$CALC_PID" 2>/dev/null; then
    kill "$CALC_PID" 2>/dev/null || true
    wait "$CALC_PID" 2>/dev/null || true
  fi
  [ -z "$session_up" ] || bash "$root/scripts/wine-session.sh" stop "$build" screens
  rm -rf "$work" "$WORK"
  exit "$rc"
}

# The e2e helpers: installation, start, window, clicks, keys, clean-up.
TMPDIR=$work
set -- "$exe" "$root"
. "$root/tests/e2e/lib.sh"
trap finish EXIT
trap 'echo "stopped" >&2; exit 124' TERM INT
# No xdotool call may wait for ever (a focus or a search that never comes).
xdotool_path=$(type -P xdotool)
xdotool() { timeout 10 "$xdotool_path" "$@"; }

# The time limit: the script is stopped, and with it the program.
(
  sleep "$limit" &
  trap 'kill $! 2>/dev/null; exit 0' TERM
  wait $!
  echo "time limit of $limit s reached" >&2
  [ ! -s "$work/calc.pid" ] || kill "$(cat "$work/calc.pid")" 2>/dev/null || true
  kill -TERM $$ 2>/dev/null || true
) &
watchdog=$!

bash "$root/scripts/wine-session.sh" stop "$build" screens
unset DISPLAY
session_up=1
eval "$(bash "$root/scripts/wine-session.sh" start "$build" screens)"
export HOME=$build/wine/screens-home WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="

# The window's picture as an X dump in $1; its checksum in SUM.
SUM=""
grab() {
  SUM=""
  xwd -silent -id "$WID" >"$1" 2>/dev/null || return 1
  SUM=$(md5sum <"$1")
  SUM=${SUM%% *}
}

# Waits at most $1 tenths of a second until the picture is not the one of
# checksum $2; false when it stays.
wait_change() {
  local tries=$1 before=$2
  for _ in $(seq "$tries"); do
    grab "$work/now.xwd" || true
    [ -z "$SUM" ] || [ "$SUM" = "$before" ] || return 0
    sleep 0.1
  done
  return 1
}

# Waits until $1 captures in a row (default 3) are the same (at most 15 s);
# the still picture is $work/still.xwd and its checksum SUM.
wait_still() {
  local want=${1:-3} same=0 last=""
  for _ in $(seq 100); do
    grab "$work/still.xwd" || true
    if [ -n "$SUM" ] && [ "$SUM" = "$last" ]; then
      same=$((same + 1))
      [ "$same" -lt $((want - 1)) ] || return 0
    else
      same=0
    fi
    last=$SUM
    sleep 0.1
  done
  fail "$run: the window does not come to rest"
}

save() {
  wait_still
  convert "xwd:$work/still.xwd" -strip "$out/$1.png"
  echo "$1"
}

# True when the picture $1 is drawn: more than one colour (the window shows
# the skin and its LCD at once, from one copy of the whole picture).
drawn() {
  [ "$(convert "xwd:$1" -format %k info:)" -gt 1 ]
}

# A fresh start: the logo (kept as logo.png by the first run), then the
# screen after it. The logo is the first still picture of the drawn window
# that changes with no input; when the start was too slow to see it, the
# program is started once more (at most three times).
fresh_start() {
  local state_dir
  state_dir=$(dirname "$(state_file)")
  for _ in 1 2 3; do
    rm -rf "$state_dir"
    ! find_window "$TITLE" 1 >/dev/null || fail "a calculator window is open already"
    # shellcheck disable=SC2119
    start_calc
    echo "$CALC_PID" >"$work/calc.pid"
    wait_calc_window
    for _ in $(seq 50); do
      wait_still 2
      ! drawn "$work/still.xwd" || break
    done
    drawn "$work/still.xwd" || fail "$run: the window is not drawn"
    cp "$work/still.xwd" "$work/logo.xwd"
    if wait_change 50 "$SUM"; then
      [ -f "$out/logo.png" ] || convert "xwd:$work/logo.xwd" -strip "$out/logo.png"
      return 0
    fi
    echo "$run: no logo seen; starting again" >&2
    close_calc type_keys alt+F4
  done
  fail "$run: the logo was not seen in three starts"
}

run_step() {
  local step=$1 before
  case $step in
    =*)
      save "${step#=}"
      return
      ;;
  esac
  grab "$work/before.xwd" || true
  before=$SUM
  case $step in
    @*) click_key "${step#@}" ;;
    *) type_keys "$step" ;;
  esac
  wait_change 30 "$before" || echo "$run: $step changed nothing" >&2
}

rm -f "$out"/*.png
set -f
install_calc
set_main_path "$INSTALL"
for row in "${runs[@]}"; do
  run=${row%%|*}
  run=${run// /}
  fresh_start
  for step in ${row#*|}; do
    run_step "$step"
  done
  close_calc type_keys alt+F4
done
echo "$(find "$out" -name '*.png' | wc -l) pictures in $out"
