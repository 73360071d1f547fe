#!/usr/bin/env bash
# A box opened from the keyboard shows at once: the error box of a typed +,
# and the solver's value box on a main-row digit on PN and the main-row
# minus on PV each draw before the next key; the values typed into the
# solver's boxes are the registers saved at the end.
. "$(dirname "$0")/lib.sh"
start_fresh_calc

# Types the key $1 with the screen as it is and fails unless the LCD shows
# a box (many pixels changed) before the next key; the shot is kept as $2.
key_shows_box() {
  local changed=0
  still_shot "$WORK/before.png"
  type_keys "$1"
  for _ in $(seq 100); do
    shot "$WORK/$2.png"
    changed=$(compare -metric AE -crop 264x157+48+56 "$WORK/before.png" "$WORK/$2.png" null: 2>&1 || true)
    [ "$changed" -gt 500 ] && break
    sleep 0.1
  done
  [ -z "${KQ_E2E_SHOTS:-}" ] || cp "$WORK/$2.png" "$KQ_E2E_SHOTS/tvmbox-$2.png"
  echo "LCD pixels changed by $1: $changed"
  [ "$changed" -gt 500 ] || fail "the box opened by $1 is not on the LCD 10 s later ($changed pixels changed)"
}

# An error box from a typed operator: + with one value on the stack.
type_keys 2 Return
key_shows_box plus error
type_keys Return

# The solver: the second shift, then the mode key.
click_key btnMode2
click_key btnMode
key_shows_box 7 digit
# 7 accepted on PN; down to PV, where the minus opens the box.
type_keys Return Down Down
key_shows_box minus minus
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
