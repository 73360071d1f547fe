#!/usr/bin/env bash
# Characters outside the code page on the real window, in both modes: a
# typed pi (U+03C0) and a pasted square root (U+221A) are refused in words
# in a box, and once the box is answered the screen is as it was before them
# (the line kept: 2* then 3 gives 6, never 2*p3; 1 stays 1, never v4); the
# degree sign, typed or pasted, goes in as itself and goes out by Ctrl+C as
# itself to another program.
. "$(dirname "$0")/lib.sh"

keep_shot() {
  [ -z "${KQ_E2E_SHOTS:-}" ] || cp "$WORK/$1.png" "$KQ_E2E_SHOTS/outside-$1.png"
}

# Types the Unicode text $1 as a keyboard with its keys would.
type_text() {
  xdotool windowfocus --sync "$WID" 2>/dev/null || true
  xdotool type --delay 120 "$1"
}

# The input "$@" (a command and its arguments) is refused with a box on the
# LCD; answered with Return, the screen is again the picture $name-before.
# xdotool types a character its keyboard lacks through a key it maps for a
# moment, and a loaded Wine can read that key once the mapping is gone and
# take nothing: an input that changes nothing is sent once more.
refused() {
  local name=$1
  shift
  still_shot "$WORK/$name-before.png"
  for try in 1 2 3; do
    "$@"
    shot_changed 50 "$WORK/$name-box.png" "$WORK/$name-before.png" && break
    [ "$try" = 3 ] && fail "$name: the screen did not change"
    echo "$name: nothing changed 5 s after the input; sent again" >&2
  done
  keep_shot "$name-box"
  type_keys Return
  shot_until_same "$WORK/$name-after.png" "$WORK/$name-before.png" "$name: the screen is not as before the refused input"
}

paste_text() {
  clipboard "$1"
  type_keys ctrl+v
}

start_fresh_calc
dismiss_boxes '^VI Zodidaviva Error!$'

# The algebraic mode: the configuration menu's first item, then the mode menu.
click_key btnMode
type_keys Return Up Return
sleep 0.5
type_keys 2 asterisk
refused alg-typed type_text 'π'
refused alg-pasted paste_text '√4'
type_keys 3 Return
paste_text '20_°C'
still_shot "$WORK/alg-degree.png"
keep_shot alg-degree
type_keys Return
shot_after_change "$WORK/alg-degree-result.png" "$WORK/alg-degree.png"
keep_shot alg-degree-result

# The RPN mode.
click_key btnMode
type_keys Return Down Return
sleep 0.5
type_keys 1
refused rpn-pasted paste_text '√4'
refused rpn-typed type_text 'π'
type_keys Return
type_text '5_°F'
type_keys Return
clipboard before
type_keys ctrl+c
wait_clipboard '5_°F' || fail "Ctrl+C did not copy the degree sign as itself"
stop_clip

close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "Alt+F4 ended the program with $RC"
[ ! -s "$WORK/boxes" ] || fail "message boxes $(tr '\n' ' ' <"$WORK/boxes")"
[ -s "$state" ] || fail "no state file"
# The state file is in the 8-bit code page: read as bytes.
export LC_ALL=C
expect_history 6 '2*3' "$(printf '20_\xb0C')"
saved=$(tr -d '\r\n' <"$state" | sed -n 's:.*<Stack>\(.*\)</Stack>.*:\1:p' |
  { grep -o '<Atom [^>]*>[^<]*</Atom>' || true; } | sed 's:<Atom [^>]*>::; s:</Atom>:;:' | tr -d '\n')
echo "stack: $saved"
# shellcheck disable=SC2053
[[ $saved == *";1;5_$(printf '\xb0')F;" ]] || fail "the stack does not end in 1, 5_°F"
echo "PASS"
