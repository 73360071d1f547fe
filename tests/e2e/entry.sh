#!/usr/bin/env bash
# The entry keys on the real window act on the number being typed. RPN:
# EEX 3 ENTER gives 1000, 2 EEX +/- 3 gives 0.002, (1,2 +/- gives (1,-2),
# the skin's + behind 1_km types itself and 1_km+500_m ENTER gives 1.5_km,
# 99 typed then STO stores 99 and leaves 11, ECHO of
# 1/7 reads back to the same value. Algebraic: 3 EEX 2 gives 300 and
# 2 EEX +/- 3 gives 0.002. The state file at exit holds what was computed.
. "$(dirname "$0")/lib.sh"
start_fresh_calc

keep_shot() {
  shot "$WORK/$1.png"
  [ -z "${KQ_E2E_SHOTS:-}" ] || cp "$WORK/$1.png" "$KQ_E2E_SHOTS/entry-$1.png"
}
clicks() {
  for k in "$@"; do click_key "$k"; sleep 0.1; done
}

clicks btnEex btn3 btnEnter
clicks btn2 btnEex btnNeg btn3
keep_shot exponent
clicks btnEnter
clicks btnRndBracket btn1 btnSeparator btn2 btnNeg
keep_shot complex
clicks btnEnter
type_keys 1 shift+minus k m
clicks btnAdd
type_keys 5 0 0 shift+minus m
keep_shot measure
type_keys Return 1 1 Return 9 9
clicks btnMode1 btnX
type_keys shift+q shift+q Return
keep_shot store
type_keys 1 Return 7 KP_Divide
clicks btnUp btnF3
keep_shot echo
clicks btnEnter

# The algebraic mode: the configuration menu's first item, then the mode menu.
click_key btnMode
type_keys Return Up Return
clicks btn3 btnEex btn2 btnEnter
clicks btn2 btnEex btnNeg btn3 btnEnter
keep_shot algebraic
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "Alt+F4 ended the program with $RC"
[ -s "$state" ] || fail "no state file"
tr -d '\r\n' <"$state" >"$WORK/state.xml"

# The stack's value texts, oldest first, one a line.
grep -o '<Atom [^>]*>[^<]*</Atom>' "$WORK/state.xml" | sed 's:<Atom [^>]*>\([^<]*\)</Atom>:\1:' >"$WORK/atoms"
echo "stack: $(tr '\n' '|' <"$WORK/atoms")"
# Each line: the wanted value, a real read by awk (no text for the others).
want_stack='1000
0.002
(1,-2)
1.5_km
11
1/7
1/7
300
0.002'
[ "$(wc -l <"$WORK/atoms")" = "$(echo "$want_stack" | wc -l)" ] || fail "the stack holds $(wc -l <"$WORK/atoms") values"
paste -d'|' <(echo "$want_stack") "$WORK/atoms" | while IFS='|' read -r want got; do
  case $want in
    "(1,-2)") ok=$(awk -v g="$got" 'BEGIN { n = split(substr(g, 2, length(g) - 2), p, ","); print (n == 2 && p[1] == 1 && p[2] == -2) }') ;;
    "1.5_km") ok=$(awk -v g="$got" 'BEGIN { n = split(g, p, "_"); print (n == 2 && p[1] + 0 == 1.5 && p[2] == "km") }') ;;
    "1/7") ok=$(awk -v g="$got" 'BEGIN { print (g + 0 == 1 / 7) }') ;;
    *) ok=$(awk -v g="$got" -v w="$want" 'BEGIN { print (g + 0 == w + 0 && g ~ /^[-0-9.E]+$/) }') ;;
  esac
  [ "$ok" = 1 ] || fail "a stack value is '$got', not $want"
done || exit 1
grep -q '<Variable name="QQ" type="[0-9]*" format="[0-9]*">99[.]*</Variable>' "$WORK/state.xml" ||
  fail "QQ is not 99: $(grep -o '<Variables>.*</Variables>' "$WORK/state.xml")"
for item in 3E2 2E-3; do
  grep -q "<Item[^>]*>$item</Item>" "$WORK/state.xml" || fail "the history lacks $item"
done
echo "PASS"
