#!/usr/bin/env bash
# The history's results keep their full values across a restart: in the
# algebraic mode 2/3 is selected and copied (COPY, F5) before the exit and
# after the next start, giving 0.6666666666666666 both times; ECHO (F3) of it
# then *3 gives 2. The state file keeps the shown text with the value beside.
. "$(dirname "$0")/lib.sh"

keep_shot() {
  shot "$WORK/$1.png"
  [ -z "${KQ_E2E_SHOTS:-}" ] || cp "$WORK/$1.png" "$KQ_E2E_SHOTS/history-$1.png"
}

# Waits up to 10 s for the clipboard to hold $1.
expect_clipboard() {
  wait_clipboard "$1" || fail "$2: the clipboard does not hold '$1'"
}

# Waits up to 10 s for the state file to hold the text $1 (no blanks between elements).
expect_state() {
  for _ in $(seq 100); do
    tr -d '\r\n' <"$state" 2>/dev/null | sed 's/>[[:space:]]*</></g' | grep -qF "$1" && return 0
    sleep 0.1
  done
  fail "the state file lacks $1: $(tr -d '\r\n' <"$state" | grep -o '<Algebra>.*</Algebra>')"
}

start_fresh_calc
dismiss_boxes "^$TITLE Error!\$"
# The algebraic mode: the configuration menu's first item, then the mode menu.
click_key btnMode
type_keys Return Up Return
type_keys 2 slash 3 Return
clipboard none
type_keys Up F5
expect_clipboard 0.6666666666666666 "COPY before the exit"
keep_shot before
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "the first session ended with $RC"
expect_state '<Item value="0.6666666666666666">0.66667</Item><Item>2/3</Item>'

start_calc
wait_calc_window
dismiss_boxes "^$TITLE Error!\$"
clipboard none
type_keys Up F5
expect_clipboard 0.6666666666666666 "COPY after the restart"
type_keys Up F3 asterisk 3
keep_shot echoed
type_keys Return
keep_shot after
stop_clip
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "the second session ended with $RC"
[ ! -s "$WORK/boxes" ] || fail "message boxes: $(tr '\n' ' ' <"$WORK/boxes")"
expect_history 2 '0.6666666666666666*3' 0.66667 2/3
echo "PASS"
