#!/usr/bin/env bash
# EXPR in the algebraic mode: a constant chosen in the library goes into the
# expression being typed, and the expression gives its value: 2*c is
# 599584916_m/s in the history.
. "$(dirname "$0")/lib.sh"
start_fresh_calc

# The algebraic mode: the configuration menu's first item, then the mode menu.
click_key btnMode
type_keys Return Up Return
type_keys 2 shift+8
# The constants library (first shift, mode key); c is the 14th constant.
click_key btnMode1
click_key btnMode
sleep 1
for _ in $(seq 13); do type_keys Down; done
sleep 0.5
click_key btnF6
sleep 1
shot "$WORK/inserted.png"
[ -z "${KQ_E2E_SHOTS:-}" ] || cp "$WORK/inserted.png" "$KQ_E2E_SHOTS/expr-inserted.png"
type_keys Return
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "Alt+F4 ended the program with $RC"
[ -s "$state" ] || fail "no state file"
expect_history '2*299792458_m/s' '599584916_m/s'
echo "PASS"
