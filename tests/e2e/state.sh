#!/usr/bin/env bash
# A session's whole state comes back at the next start: values pushed in RPN
# (each in the form it showed in), an expression evaluated in algebraic mode,
# the line being typed, the variable X, a TVM register, the converter's value,
# precision, display format, angle measure and the window's place. The second start shows the same LCD and writes the same
# file. A damaged state file starts with defaults, one message, and its copy kept.
. "$(dirname "$0")/lib.sh"
install_calc
set_main_path "$INSTALL"
state=$(state_file)
rm -f "$state" "$state.damaged"

# The text of element $1 in the state file $2 (the first one).
element() {
  tr -d '\r\n' <"$2" | sed -n "s:.*<$1>\([^<]*\)</$1>.*:\1:p" | head -1
}

# Choice $2 (0 first) of the configuration menu, then the keys of the next window.
config() {
  click_key btnMode
  local downs=$1; shift
  for _ in $(seq "$downs"); do type_keys Down; done
  type_keys Return "$@"
}

start_calc
wait_calc_window

# RPN: 2 and 3 on the stack, then 4 in the exponent form.
type_keys 2 Return 3 Return
config 2 Down Return
type_keys 4 Return
# Settings: precision 8, fixed format, degrees, then the algebraic mode.
config 1 BackSpace 8 Return
config 2 Down Return
config 3 Down Return
config 0 Up Return
type_keys 1 KP_Add 2 Return
# X in the variables list: shift, variables key, edit, its text "0." replaced by 7.5.
click_key btnMode1
click_key btnApps
type_keys F3 BackSpace BackSpace 7 KP_Decimal 5 Return Escape
# TVM: second shift on the mode key; the first register 36.
click_key btnMode2
click_key btnMode
type_keys 3 6 Return Escape
# Unit converter from the applications menu (fourth item); value 2.5.
click_key btnApps
type_keys Down Down Down Return F2 2 KP_Decimal 5 Return Escape
# Another place for the window: dragged by the skin outside the keys.
eval "$(xdotool getwindowgeometry --shell "$WID")"
left=$((X + 60)) top=$((Y + 40))
xdotool mousemove --window "$WID" 150 20 mousedown 1
xdotool mousemove --window "$WID" 210 60
xdotool mouseup 1
for _ in $(seq 30); do
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  [ "$X" = "$left" ] && [ "$Y" = "$top" ] && break
  sleep 0.1
done
[ "$X" = "$left" ] && [ "$Y" = "$top" ] || fail "the drag left the window at $X,$Y, not $left,$top"
# A line being typed at the exit, seen in both modes.
type_keys 4 KP_Multiply 5
config 0 Down Return
shot "$WORK/first-rpn.png"
config 0 Up Return
shot "$WORK/first.png"
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "the first session ended with $RC"
[ -s "$state" ] || fail "no state file"
cp "$state" "$WORK/first.xml"

check() {  # element, wanted text
  local got
  got=$(element "$1" "$WORK/first.xml")
  [ "$got" = "$2" ] || fail "$1 is '$got', not '$2'"
}
check Mode ALG
check Precision 8
check DisplayFormat 6
check AngleMeasure 2
check Left "$left"
check Top "$top"
check PN 36
check Value 2.5
grep -q '<Variable name="X" type="3" format="1">7.5</Variable>' "$WORK/first.xml" || fail "X is not 7.5: $(tr -d '\r\n' <"$WORK/first.xml" | grep -o '<Variables>.*</Variables>')"
grep -q '<Item>1+2</Item>' "$WORK/first.xml" || fail "the history lacks 1+2"
atoms=$(grep -c '<Atom ' "$WORK/first.xml" || true)
[ "$atoms" = 4 ] || fail "the stack holds $atoms values, not 2, 3, 4 and the result 3"
grep -q '<Atom type="3" format="5"' "$WORK/first.xml" || fail "4 was not saved in the exponent form"
grep -q '<InputLine cursor="3">4\*5</InputLine>' "$WORK/first.xml" || fail "the typed line was not saved: $(grep InputLine "$WORK/first.xml")"

# The next start shows the same and writes the same.
start_calc
wait_calc_window
eval "$(xdotool getwindowgeometry --shell "$WID")"
[ "$X" = "$left" ] && [ "$Y" = "$top" ] || fail "the window came back at $X,$Y, not $left,$top"
# The start-up logo goes after a pause; then the LCD shows what it showed at exit.
diff=""
for _ in $(seq 50); do
  shot "$WORK/second.png"
  diff=$(compare -metric AE "$WORK/first.png" "$WORK/second.png" null: 2>&1 || true)
  [ "$diff" = 0 ] && break
  sleep 0.1
done
[ "$diff" = 0 ] || fail "the second start shows another picture ($diff pixels differ)"
# The stack shows each value in the form it had, the typed line under it.
config 0 Down Return
shot "$WORK/second-rpn.png"
diff=$(compare -metric AE "$WORK/first-rpn.png" "$WORK/second-rpn.png" null: 2>&1 || true)
[ "$diff" = 0 ] || fail "the stack shows otherwise after the start ($diff pixels differ)"
config 0 Up Return
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "the second session ended with $RC"
# The same file: every value kept its own format, the typed line is there again.
grep -q '<Atom type="3" format="1"' "$WORK/first.xml" || fail "the first session saved no real in the default format"
cmp -s "$WORK/first.xml" "$state" || { diff "$WORK/first.xml" "$state" >&2 || true; fail "the second session wrote another state"; }

# A damaged file: defaults, one message, the damaged copy kept.
printf '<KQCalc><Precision>9</Prec' >"$state"
start_calc
dismiss_boxes "^$TITLE Error!\$"
wait_calc_window
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "the session with a damaged file ended with $RC"
[ "$(grep -c . "$WORK/boxes")" = 1 ] || fail "$(grep -c . "$WORK/boxes") messages for the damaged file, not one"
[ "$(cat "$state.damaged")" = '<KQCalc><Precision>9</Prec' ] || fail "the damaged copy is not kept"
[ "$(element AngleMeasure "$state")" = 1 ] || fail "the damaged file did not start with the default angle measure"
[ "$(element Mode "$state")" = '?' ] || fail "the damaged file did not start in the default mode"
rm -f "$state.damaged"
echo "PASS"
