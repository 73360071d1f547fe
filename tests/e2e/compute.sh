#!/usr/bin/env bash
# Clicks and typed keys reach the RPN screen: 2 ENTER 3 + and 7 ENTER 6 x
# leave 5 and 42 on the stack; the pressed key shows its pressed look; Alt+F4
# ends the program with 0 and the state file holds the stack.
. "$(dirname "$0")/lib.sh"
start_fresh_calc

# A held key is drawn pressed (sunken).
read -r kx ky < <(key_centre btn8; echo)
shot "$WORK/before.png"
xdotool mousemove --window "$WID" "$kx" "$ky" mousedown 1
# Only the key's own square counts: the start-up logo may leave the LCD meanwhile.
changed=0
for _ in $(seq 50); do
  shot "$WORK/held.png"
  changed=$(compare -metric AE -crop 40x20+$((kx - 20))+$((ky - 10)) "$WORK/before.png" "$WORK/held.png" null: 2>&1 || true)
  [ "$changed" != 0 ] && break
  sleep 0.1
done
# Slide off the key before the release: no action.
xdotool mousemove --window "$WID" 150 20 mouseup 1
[ "$changed" != 0 ] || fail "the held key does not look pressed"

click_key btn2
click_key btnEnter
click_key btn3
click_key btnAdd
type_keys 7 Return 6 KP_Multiply
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "Alt+F4 ended the program with $RC"
[ -s "$state" ] || fail "no state file"
stack=$(tr -d '\r\n' <"$state" | sed -n 's:.*<Stack>\(.*\)</Stack>.*:\1:p')
echo "stack: $stack"
case $stack in
  *">5<"*">42<"* | *">42<"*">5<"*) ;;
  *) fail "the stack holds '$stack', not 5 and 42" ;;
esac
echo "PASS"
