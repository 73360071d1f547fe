#!/usr/bin/env bash
# The solver's value box opened from the keyboard shows at once: a main-row
# digit on PN and the main-row minus on PV each draw the box before the next
# key, and the values typed into them are the registers saved at the end.
. "$(dirname "$0")/lib.sh"
start_fresh_calc

# Pixels of the LCD that differ between two screenshots.
lcd_changes() {
  compare -metric AE -crop 264x157+48+56 "$1" "$2" null: 2>&1 || true
}

# The solver: the second shift, then the mode key.
click_key btnMode2
click_key btnMode
sleep 1
shot "$WORK/solver.png"
type_keys 7
sleep 1
shot "$WORK/digit.png"
[ -z "${KQ_E2E_SHOTS:-}" ] || cp "$WORK/digit.png" "$KQ_E2E_SHOTS/tvmbox-digit.png"
changed=$(lcd_changes "$WORK/solver.png" "$WORK/digit.png")
echo "LCD pixels changed by the digit: $changed"
[ "$changed" -gt 500 ] || fail "the box opened by 7 is not on the LCD ($changed pixels changed)"

# 7 accepted on PN; down to PV, where the minus opens the box.
type_keys Return Down Down
sleep 1
shot "$WORK/pv.png"
type_keys minus
sleep 1
shot "$WORK/minus.png"
[ -z "${KQ_E2E_SHOTS:-}" ] || cp "$WORK/minus.png" "$KQ_E2E_SHOTS/tvmbox-minus.png"
changed=$(lcd_changes "$WORK/pv.png" "$WORK/minus.png")
echo "LCD pixels changed by the minus: $changed"
[ "$changed" -gt 500 ] || fail "the box opened by - is not on the LCD ($changed pixels changed)"
type_keys 1 0 0 0 Return

close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "Alt+F4 ended the program with $RC"
[ -s "$state" ] || fail "no state file"
registers=$(tr -d '\r\n ' <"$state" | grep -o '<Registers>.*</Registers>' || true)
echo "registers: $registers"
case "$registers" in
  *'<PN>7</PN>'*'<PV>-1000</PV>'*) ;;
  *) fail "the registers '$registers' lack PN 7 and PV -1000" ;;
esac
echo "PASS"
