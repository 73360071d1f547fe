#!/usr/bin/env bash
# A damaged state file whose copy cannot be made (a folder in the way of the
# copy's file) is never saved over unasked: the start's box names the
# system's reason, and the exit asks. Return takes the default, No: the
# damaged file stays byte for byte and the program ends with code 0; Yes
# saves the session over it.
. "$(dirname "$0")/lib.sh"
install_calc
set_main_path "$INSTALL"
state=$(state_file)
clean_state() { rm -rf "$state" "$state".*damaged "$state.damaged.tmp" "$state.tmp"; }
clean_state
trap 'clean_state; cleanup' EXIT

# The text of the box $1 (captioned "$TITLE Error!") into $WORK/box, its picture into $WORK/$2.png.
read_box() {
  { box_text; echo; } >"$WORK/box"
  echo "box: $(cat "$WORK/box")"
  import -window "$1" "$WORK/$2.png" 2>/dev/null || true
}
box_says() {
  grep -qF -- "$1" "$WORK/box" || fail "the box does not say '$1': $(cat "$WORK/box")"
}

# A session of the program with a state of 14 and two more values, then damaged.
start_calc
wait_calc_window
type_keys 1 4 Return 2 Return 3 Return
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "the first session ended with $RC"
sed 's/<Stack>/<Stacx>/' "$state" >"$WORK/damaged.xml"
grep -q '<Stacx>' "$WORK/damaged.xml" || fail "the state has no <Stack>: $(cat "$state")"

# Starts with the damaged file and the copy's way blocked, types $1 and asks
# to end; $box is the exit's question.
session_with_question() {
  cp "$WORK/damaged.xml" "$state"
  mkdir -p "$state.damaged.tmp"
  start_calc
  box=$(find_window "$TITLE Error!" 200) || fail "no box at the start"
  read_box "$box" start-box
  box_says "could not be read (line "
  box_says "The file could not be kept ("
  box_says "); the exit asks before the session is saved over it."
  reason=$(sed -n 's/.*The file could not be kept (\(.*\)); the exit asks.*/\1/p' "$WORK/box")
  [ -n "$reason" ] || fail "the box names no reason: $(cat "$WORK/box")"
  xdotool windowfocus --sync "$box" key Return
  wait_calc_window
  type_keys "$1" Return
  type_keys alt+F4
  box=$(find_window "$TITLE Error!" 50) || { type_keys alt+F4; box=$(find_window "$TITLE Error!" 100); } ||
    fail "no question at the exit"
  read_box "$box" exit-question
  box_says "] did not read and could not be kept ("
  box_says "Yes saves this session over it: the damaged file is lost."
  box_says "No keeps the damaged file as it is: what changed since the start is not saved."
  kill -0 "$CALC_PID" 2>/dev/null || fail "the program ended with its question open"
}

# Return takes the default: the damaged file is kept as it was.
session_with_question 7
cp "$WORK/start-box.png" "$WORK/kept-start-box.png"
xdotool windowfocus --sync "$box" key Return
wait_exit 20
[ "$RC" = 0 ] || fail "the session that kept the damaged file ended with $RC"
cmp -s "$WORK/damaged.xml" "$state" || fail "the damaged file changed: $(cat "$state")"
[ ! -e "$state.damaged" ] || fail "a copy appeared"

# Yes saves the session over it.
session_with_question 8
xdotool windowfocus --sync "$box" key y
wait_exit 20
[ "$RC" = 0 ] || fail "the session saved over the damaged file ended with $RC"
grep -q '>8\.*</Atom>' "$state" || fail "the session was not saved: $(grep Atom "$state")"
grep -q '<Stack>' "$state" || fail "the saved file is not whole"
if [ -n "${KQ_E2E_SHOTS:-}" ]; then cp "$WORK"/*.png "$KQ_E2E_SHOTS"/; fi
echo "PASS"
