#!/usr/bin/env bash
# A state file that cannot be written at exit: the error box stays on screen,
# owned by the calculator's window, until it is answered; then the program
# ends with code 0 and the file of the session before is as it was.
. "$(dirname "$0")/lib.sh"
install_calc
set_main_path "$INSTALL"
state=$(state_file)
rm -rf "$state" "$state.tmp" "$state.damaged"
trap 'rm -rf "$state.tmp"; cleanup' EXIT

# A first session writes the file.
start_calc
wait_calc_window
type_keys 2 Return
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "the first session ended with $RC"
[ -s "$state" ] || fail "no state file"
cp "$state" "$WORK/old.xml"

# The new file is written beside the old one first: a folder in its place.
mkdir "$state.tmp"
start_calc
wait_calc_window
calc=$WID
type_keys 7 Return
# As close_calc: asked once more when Wine under load dropped the key.
type_keys alt+F4
box=$(find_window "$TITLE Error!" 50) || { type_keys alt+F4; box=$(find_window "$TITLE Error!" 100); } ||
  fail "no box for the failed save"
kill -0 "$CALC_PID" 2>/dev/null || fail "the program ended with its box open"
# Owned by the main window: the box is transient for it.
owner=$(xprop -id "$box" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')
[ -n "$owner" ] && [ $((owner)) = $((calc)) ] || fail "the box is owned by '$owner', not the window $calc"
xdotool windowfocus --sync "$box" key Return
wait_exit 20
[ "$RC" = 0 ] || fail "the session with the failed save ended with $RC"
cmp -s "$WORK/old.xml" "$state" || fail "the old state file changed"
echo "PASS"
