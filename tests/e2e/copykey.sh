#!/usr/bin/env bash
# Ctrl+C and Ctrl+Insert with nothing selected copy the value shown, in full,
# on the real window: level 1 in the RPN mode (2 Enter 3 / shows 0.66667 and
# copies 0.6666666666666666), the newest result in the algebraic mode (1/7
# Enter copies 0.14285714285714285).
. "$(dirname "$0")/lib.sh"
CLIP_PID=""
stop_clip() {
  if [ -n "$CLIP_PID" ]; then
    kill "$CLIP_PID" 2>/dev/null || true
    wait "$CLIP_PID" 2>/dev/null || true
    CLIP_PID=""
  fi
}
trap 'stop_clip; cleanup' EXIT

# The X clipboard holds the text $1 (until the program takes it over).
clipboard() {
  stop_clip
  printf '%s' "$1" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
  CLIP_PID=$!
  wait_clipboard "$1" || fail "the clipboard did not take '$1'"
}

# Waits up to 10 s for the X clipboard to hold exactly $1.
wait_clipboard() {
  local got=""
  for _ in $(seq 100); do
    got=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$got" = "$1" ] && return 0
    sleep 0.1
  done
  echo "clipboard: '$got'" >&2
  return 1
}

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
