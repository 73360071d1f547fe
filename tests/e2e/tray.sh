#!/usr/bin/env bash
# The minimise key hides the window; a click on the tray icon brings it back;
# so does the hot key Ctrl+Pause after another minimise. After a start with
# --tray both show the window at once with the start-up logo.
. "$(dirname "$0")/lib.sh"
install_calc
set_main_path "$INSTALL"
start_calc
wait_calc_window

visible() { xdotool search --onlyvisible --name "^$TITLE\$" >/dev/null 2>&1; }
wait_hidden() {
  for _ in $(seq 100); do visible || return 0; sleep 0.1; done
  fail "$1: the window is still visible"
}

click_key btnMinimize
wait_hidden "minimise key"
tray=$(find_window "Wine System Tray" 100) || fail "no tray icon window"
# Wine's tray window: a caption, then the icons from the left of the bottom row.
eval "$(xdotool getwindowgeometry --shell "$tray")"
xdotool mousemove --window "$tray" 14 $((HEIGHT - 12)) click 1
find_window "$TITLE" 100 >/dev/null || fail "a click on the tray icon did not show the window"

click_key btnMinimize
wait_hidden "minimise key, again"
xdotool windowfocus --sync "$tray" key ctrl+Pause
find_window "$TITLE" 100 >/dev/null || fail "the hot key did not show the window"

WID=$(find_window "$TITLE")
# Wine can keep Ctrl down when its release went to the tray window, and a
# click with Ctrl held is ignored on purpose: a plain Ctrl press clears it.
xdotool windowfocus --sync "$WID" key Control_L
close_calc click_key btnClose
[ "$RC" = 0 ] || fail "the close key ended the program with $RC"
find_window "Wine System Tray" 5 >/dev/null && fail "the tray icon outlived the program"

# A start with --tray: the first show, by the hot key or by a click on the
# icon, shows the window with the start-up logo: the same picture both ways,
# taken once the window has come to rest.
first_show() {
  start_calc --tray
  tray=$(find_window "Wine System Tray" 100) || fail "$1: no tray icon window"
  wait_hidden "$1: the start with --tray"
  eval "$(xdotool getwindowgeometry --shell "$tray")"
  if [ "$1" = click ]; then
    xdotool mousemove --window "$tray" 14 $((HEIGHT - 12)) click 1
  else
    xdotool windowfocus --sync "$tray" key ctrl+Pause
  fi
  WID=$(find_window "$TITLE" 100) || fail "$1: the window did not show"
  if [ "$1" = click ]; then
    still_shot "$WORK/first-$1.png"
  else
    shot_until_same "$WORK/first-$1.png" "$WORK/first-click.png" \
      "the first click on the tray icon shows another picture than the hot key"
  fi
  xdotool windowfocus --sync "$WID" key Control_L
  close_calc click_key btnClose
  [ "$RC" = 0 ] || fail "$1: the close key ended the program with $RC"
}
first_show click
first_show hotkey
if [ -n "${KQ_E2E_SHOTS:-}" ]; then cp "$WORK"/*.png "$KQ_E2E_SHOTS"/; fi
echo "PASS"
