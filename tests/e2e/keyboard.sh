#!/usr/bin/env bash
# The keyboard types what it shows on the real window, each key once: in
# algebraic mode 2 Shift+8 3 Enter gives 6 (not 283), 1 _ k m Enter keeps the
# unit's small letters, and two clicks on one key without moving the pointer
# between them type it twice.
. "$(dirname "$0")/lib.sh"
start_fresh_calc

# The algebraic mode: the configuration menu's first item, then the mode menu.
click_key btnMode
type_keys Return Up Return
type_keys 2 shift+8 3
shot "$WORK/typed.png"
[ -z "${KQ_E2E_SHOTS:-}" ] || cp "$WORK/typed.png" "$KQ_E2E_SHOTS/keyboard-typed.png"
type_keys Return 1 shift+minus k m Return
read -r kx ky < <(key_centre btn1; echo)
xdotool mousemove --window "$WID" "$kx" "$ky" sleep 0.3 click 1 sleep 0.3 click 1
click_key btnEnter
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "Alt+F4 ended the program with $RC"
[ -s "$state" ] || fail "no state file"
expect_history '2*3' 6 1_km 11
echo "PASS"
