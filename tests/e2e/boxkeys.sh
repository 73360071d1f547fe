#!/usr/bin/env bash
# Keys typed while a box waits for its answer are not lost without a sign:
# with the error box of 1_H 7 + open, 5 . 5 each sound the refused-key tone
# and change nothing on the screen, the keypad's Enter closes the box and the
# line is as it was; the CLEAR question refuses a typed 2 the same way, NO
# keeps the stack. The saved stack holds 1_H and 7 alone.
# The tones are read from Wine's trace of the program's calls of Beep (its
# relay trace, limited to Beep); where Wine writes no such trace the test
# says so and checks what the screen and the state file show.
. "$(dirname "$0")/lib.sh"

RELAY=$WORK/relay.log
relay_off() {
  $WINE reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f >/dev/null 2>&1 || true
}
trap 'relay_off; cleanup' EXIT
$WINE reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d 'kernel32.Beep' /f >/dev/null 2>&1 ||
  fail "the relay filter cannot be written"

install_calc
set_main_path "$INSTALL"
state=$(state_file)
rm -f "$state"
WINEDEBUG=-all,+relay $WINE "$INSTALL/kqcalc2.exe" >/dev/null 2>"$RELAY" &
CALC_PID=$!
wait_calc_window

# The tones of the error box (200 Hz) and of a refused key (1500 Hz), 30 ms each.
ERROR_TONE='Call KERNEL32.Beep(000000c8,0000001e)'
REFUSED_TONE='Call KERNEL32.Beep(000005dc,0000001e)'
tones() { grep -cF "$1" "$RELAY" 2>/dev/null || true; }
tones_are() { [ "$(tones "$1")" = "$2" ]; }

# The LCD shows a box: many of its pixels differ from the picture $1.
box_shown() {
  shot "$WORK/now.png"
  local changed
  changed=$(compare -metric AE -crop 264x157+48+56 "$1" "$WORK/now.png" null: 2>&1 || true)
  [ "$changed" -gt 500 ]
}
keep_shot() { [ -z "${KQ_E2E_SHOTS:-}" ] || cp "$1" "$KQ_E2E_SHOTS/boxkeys-$2.png"; }

# The error box of a measured value plus a number.
type_keys 1 underscore H Return 7
still_shot "$WORK/typed.png"
type_keys plus
wait_until 100 box_shown "$WORK/typed.png" || fail "no error box 10 s after 1_H 7 +"
still_shot "$WORK/box.png"
keep_shot "$WORK/box.png" error
observable=1
wait_until 50 tones_are "$ERROR_TONE" 1 || observable=0
if [ "$observable" = 0 ]; then
  echo "Wine writes no trace of Beep here: the tones are not checked, the screen and the state are"
fi

type_keys 5 period 5
if [ "$observable" = 1 ]; then
  wait_until 100 tones_are "$REFUSED_TONE" 3 ||
    fail "5 . 5 over the error box sounded $(tones "$REFUSED_TONE") refused-key tones, not 3"
fi
still_shot "$WORK/box-typed.png"
keep_shot "$WORK/box-typed.png" error-typed
[ "$(pixels_differ "$WORK/box.png" "$WORK/box-typed.png")" = 0 ] ||
  fail "5 . 5 changed the window under the open error box"

# The keypad's Enter is the box's answer: the box goes, the line is empty.
type_keys KP_Enter
shot_after_change "$WORK/closed.png" "$WORK/box.png"
keep_shot "$WORK/closed.png" closed

# CLEAR on the empty line asks; a typed 2 is refused, NO keeps the stack.
click_key btnMode1
click_key btnBackSpace
wait_until 100 box_shown "$WORK/closed.png" || fail "no question 10 s after CLEAR"
still_shot "$WORK/question.png"
keep_shot "$WORK/question.png" question
type_keys 2
if [ "$observable" = 1 ]; then
  wait_until 100 tones_are "$REFUSED_TONE" 4 || fail "a 2 typed over the question sounded no refused-key tone"
fi
still_shot "$WORK/question-typed.png"
[ "$(pixels_differ "$WORK/question.png" "$WORK/question-typed.png")" = 0 ] ||
  fail "a 2 typed over the question changed the window"
type_keys F2
shot_until_same "$WORK/answered.png" "$WORK/closed.png" "NO does not give back the screen of before the question"
[ "$observable" = 0 ] || [ "$(tones "$ERROR_TONE")" = 1 ] || fail "another error box sounded"

close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "Alt+F4 ended the program with $RC"
[ -s "$state" ] || fail "no state file"
stack=$(tr -d '\r\n' <"$state" | sed -n 's:.*<Stack>\(.*\)</Stack>.*:\1:p')
line=$(tr -d '\r\n' <"$state" | sed -n 's:.*<InputLine[^>]*>\(.*\)</InputLine>.*:\1:p')
echo "stack: $stack; line: '$line'"
[ "$(grep -o '</Atom>' <<<"$stack" | wc -l)" = 2 ] || fail "the stack holds '$stack', not two values"
case $stack in
  *">1_H<"*">7<"*) ;;
  *) fail "the stack holds '$stack', not 1_H and 7" ;;
esac
[ -z "$line" ] || fail "the line holds '$line' after the boxes"
echo "PASS"
