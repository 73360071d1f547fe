#!/usr/bin/env bash
# What a person types, pastes and picks from the menus on the real window
# reaches the interpreter as typed: in the algebraic mode 200*10% keeps its
# % (the interpreter refuses it in words, nothing goes into the history),
# BITS' AND goes in between blanks (12 AND 10 gives 8), a unit picked inside
# CONV goes in as its target (1000_m), Ctrl+V pastes a line; in the RPN mode
# the minus of (1,-1) is its sign (times 2 gives (2,-2)) and a paste of two
# lines gives two values.
. "$(dirname "$0")/lib.sh"

keep_shot() {
  still_shot "$WORK/$1.png"
  [ -z "${KQ_E2E_SHOTS:-}" ] || cp "$WORK/$1.png" "$KQ_E2E_SHOTS/typing-$1.png"
}

start_fresh_calc
# The algebraic mode: the configuration menu's first item, then the mode menu.
click_key btnMode
type_keys Return Up Return
sleep 0.5

type_keys 2 0 0 asterisk 1 0 percent
keep_shot percent-typed
type_keys Return
keep_shot percent-refused
# The box's OK, then CANCEL empties the line.
type_keys Return Escape

# MATH, 5.BITS, 1.AND.
type_keys 1 2
click_key btnMathMenu
type_keys Down Down Down Down Return Down Return
type_keys 1 0
keep_shot bits-and
type_keys Return

# CONV (first shift, units key), then the units menu: LENGTH, METER.
type_keys 1 shift+minus k m
click_key btnMode1
click_key btnUnitsMenu
click_key btnUnitsMenu
type_keys Return Down Return
keep_shot conv-unit
type_keys Return

clipboard '2*(3+4)'
type_keys ctrl+v
keep_shot pasted-line
type_keys Return

# The RPN mode.
click_key btnMode
type_keys Return Down Return
sleep 0.5
type_keys 2 Return shift+9 1 comma minus 1 shift+0
keep_shot rpn-complex
type_keys asterisk
clipboard '7\n8\n'
type_keys ctrl+v
keep_shot rpn-pasted
type_keys Return
stop_clip

close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "Alt+F4 ended the program with $RC"
[ -s "$state" ] || fail "no state file"
expect_history 8 '12 AND 10' 1000_m 'CONV(1_km,_m)' 14 '2*(3+4)'
if tr -d '\r\n' <"$state" | grep -q '<Item>200\*10'; then
  fail "200*10% went into the history"
fi
saved=$(tr -d '\r\n' <"$state" | sed -n 's:.*<Stack>\(.*\)</Stack>.*:\1:p' |
  { grep -o '<Atom [^>]*>[^<]*</Atom>' || true; } | sed 's:<Atom [^>]*>::; s:</Atom>:;:' | tr -d '\n')
echo "stack: $saved"
# shellcheck disable=SC2053
[[ $saved == *';(2,-2'*';7;8;' ]] || fail "the stack '$saved' does not end in (2,-2), 7, 8"
echo "PASS"
