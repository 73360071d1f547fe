#!/usr/bin/env bash
# Ctrl+C and Ctrl+Insert with nothing selected copy the value shown, in full,
# on the real window: level 1 in the RPN mode (2 Enter 3 / shows 0.66667 and
# copies 0.6666666666666666), the newest result in the algebraic mode (1/7
# Enter copies 0.14285714285714285).
. "$(dirname "$0")/lib.sh"
keep_shot() {
  shot "$WORK/$1.png"
  [ -z "${KQ_E2E_SHOTS:-}" ] || cp "$WORK/$1.png" "$KQ_E2E_SHOTS/copykey-$1.png"
}

start_fresh_calc
dismiss_boxes '^VI Zodidaviva Error!$'

# The RPN mode: level 1 shows 0.66667.
type_keys 2 Return 3 slash
clipboard before
type_keys ctrl+c
wait_clipboard 0.6666666666666666 || fail "Ctrl+C did not copy level 1 in full"
keep_shot rpn-copied
clipboard before
type_keys ctrl+Insert
wait_clipboard 0.6666666666666666 || fail "Ctrl+Insert did not copy level 1 in full"

# The algebraic mode: the configuration menu's first item, then the mode menu.
click_key btnMode
type_keys Return Up Return
type_keys 1 slash 7 Return
clipboard before
type_keys ctrl+c
wait_clipboard 0.14285714285714285 || fail "Ctrl+C did not copy the newest result in full"
keep_shot alg-copied
stop_clip

close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "Alt+F4 ended the program with $RC"
[ ! -s "$WORK/boxes" ] || fail "message boxes $(tr '\n' ' ' <"$WORK/boxes")"
echo "PASS"
