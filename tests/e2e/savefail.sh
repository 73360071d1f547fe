#!/usr/bin/env bash
# A state file that cannot be written at exit, and a state folder that cannot
# be made (a file in its place): the error box names the system's reason and
# stays on screen, owned by the calculator's window, until it is answered.
# Retry saves again (and saves once the cause is gone); Cancel ends the
# program with code 0 and the file of the session before as it was.
. "$(dirname "$0")/lib.sh"
install_calc
set_main_path "$INSTALL"
state=$(state_file)
rm -rf "$state" "$state.tmp" "$state.damaged"
trap 'rm -rf "$state.tmp"; cleanup' EXIT

# Starts a session that pushes $1 and ends with the save blocked; $box is the error box.
blocked_session() {
  start_calc
  wait_calc_window
  calc=$WID
  type_keys "$1" Return
  # As close_calc: asked once more when Wine under load dropped the key.
  type_keys alt+F4
  box=$(find_window "$TITLE Error!" 50) || { type_keys alt+F4; box=$(find_window "$TITLE Error!" 100); } ||
    fail "no box for the failed save"
  kill -0 "$CALC_PID" 2>/dev/null || fail "the program ended with its box open"
}

# The box's third line names the system's reason, and it offers Retry.
check_reason() {
  local reason
  reason=$(printf '%s\n' "$1" | sed -n '3p')
  [ -n "$reason" ] && case "$reason" in Retry*) false ;; esac || fail "the box names no reason: $1"
  printf '%s\n' "$1" | grep -q "Retry to save again, or Cancel to leave without saving." || fail "the box offers no Retry: $1"
}

# Retry while the cause is there: the box again ($box the new one), the
# program still running.
retry_again() {
  local first=$box
  xdotool windowfocus --sync "$box" key Return
  for _ in $(seq 100); do
    box=$(find_window "$TITLE Error!" 1) && [ "$box" != "$first" ] && break
    box=""
    sleep 0.1
  done
  [ -n "$box" ] || fail "no new box after Retry"
  kill -0 "$CALC_PID" 2>/dev/null || fail "the program ended after Retry"
}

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
blocked_session 7
# Owned by the main window: the box is transient for it.
owner=$(xprop -id "$box" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')
[ -n "$owner" ] && [ $((owner)) = $((calc)) ] || fail "the box is owned by '$owner', not the window $calc"
text=$(box_text "$TITLE Error!")
echo "box: $text"
case "$text" in
  *"Error writing state file ["*"kqcalc.xml]!"*) ;;
  *) fail "the box does not name the file: $text" ;;
esac
check_reason "$text"

retry_again
cmp -s "$WORK/old.xml" "$state" || fail "the old state file changed"
# The cause gone, Retry saves the session.
rmdir "$state.tmp"
xdotool windowfocus --sync "$box" key Return
wait_exit 20
[ "$RC" = 0 ] || fail "the session saved on Retry ended with $RC"
grep -q '>7\.*</Atom>' "$state" || fail "Retry did not save the session: $(grep Atom "$state")"
cp "$state" "$WORK/saved.xml"

# Cancel leaves without saving: the file of the session before stays.
mkdir "$state.tmp"
blocked_session 9
xdotool windowfocus --sync "$box" key Escape
wait_exit 20
[ "$RC" = 0 ] || fail "the session left with Cancel ended with $RC"
cmp -s "$WORK/saved.xml" "$state" || fail "the state file changed after Cancel"

# The state folder cannot be made: a file where it should be. The box keeps
# the folder's message, adds the system's reason and asks as above.
folder=$(dirname "$state")
mv "$folder" "$WORK/folder"
trap 'rm -rf "$state.tmp"; [ -f "$folder" ] && rm -f "$folder"; [ -d "$folder" ] || mv "$WORK/folder" "$folder"; cleanup' EXIT
printf 'not a folder' >"$folder"
blocked_session 5
text=$(box_text)
echo "box: $text"
shot_box() { import -window "$box" "$WORK/$1.png" 2>/dev/null || true; }
shot_box folder-box
case "$text" in
  "Error creating directory ["*"VI Zodidaviva]!"*) ;;
  *) fail "the box does not name the folder: $text" ;;
esac
check_reason "$text"
retry_again
[ -f "$folder" ] || fail "the file in the folder's place went"
# The file gone, Retry makes the folder and saves the session.
rm -f "$folder"
xdotool windowfocus --sync "$box" key Return
wait_exit 20
[ "$RC" = 0 ] || fail "the session saved on Retry ended with $RC"
grep -q '>5\.*</Atom>' "$state" || fail "Retry did not save the session: $(cat "$state" 2>&1)"
# Cancel leaves without saving: nothing is made.
rm -rf "$folder"
printf 'not a folder' >"$folder"
blocked_session 6
xdotool windowfocus --sync "$box" key Escape
wait_exit 20
[ "$RC" = 0 ] || fail "the session left with Cancel ended with $RC"
[ "$(cat "$folder")" = "not a folder" ] || fail "the file in the folder's place changed"
rm -f "$folder"
mv "$WORK/folder" "$folder"
if [ -n "${KQ_E2E_SHOTS:-}" ]; then cp "$WORK"/*.png "$KQ_E2E_SHOTS"/; fi
echo "PASS"
