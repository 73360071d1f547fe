#!/usr/bin/env bash
# The popup menu's options: "Stay on top" is saved with the state, "Start with
# Windows" writes and removes the Run value (the program quoted, the skin
# quoted, --tray), and "Take screenshot" saves a BMP that an image reader opens.
. "$(dirname "$0")/lib.sh"
install_calc
set_main_path "$INSTALL"
state=$(state_file)
rm -f "$state"
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
$WINE reg delete "$run_key" /v "$TITLE" /f >/dev/null 2>&1 || true
start_calc
wait_calc_window

# Item $1 of the popup menu (1 "Help", 2 "Take screenshot", 3 "Stay on top",
# 4 "Start with Windows"), chosen with the keyboard.
# The popup menu is a window of the program's own beside the calculator's.
menu_open() {
  [ -n "$(xdotool search --onlyvisible --pid "$CALC_PID" 2>/dev/null | grep -vx "$WID" || true)" ]
}
menu_closed() { ! menu_open; }
popup() {
  wait_until 100 menu_closed || fail "the popup menu is still open"
  xdotool mousemove --window "$WID" 150 20 click 3
  wait_until 100 menu_open || fail "the popup menu did not open"
  local keys=()
  for _ in $(seq "$1"); do keys+=(Down); done
  type_keys "${keys[@]}" Return
}

run_value() {
  $WINE reg query "$run_key" /v "$TITLE" 2>/dev/null | tr -d '\r' | sed -n "s/.*REG_SZ *//p"
}

popup 3
popup 4
value=""
for _ in $(seq 30); do
  value=$(run_value)
  [ -n "$value" ] && break
  sleep 0.1
done
exe_win=$($WINE winepath -w "$INSTALL/kqcalc2.exe" 2>/dev/null | tr -d '\r')
[ "$value" = "\"$exe_win\" --skinname=\"Default\" --tray" ] || fail "the Run value is '$value'"

popup 2
dialog=$(find_window 'Zapisz zrzut ekranu jako...' 100) || fail "no save dialog"
target_win=$($WINE winepath -w "$WORK/shot" 2>/dev/null | tr -d '\r')
xdotool windowfocus --sync "$dialog" key ctrl+a
xdotool type --delay 20 "$target_win"
xdotool key Return
for _ in $(seq 50); do [ -s "$WORK/shot.bmp" ] && break; sleep 0.1; done
[ -s "$WORK/shot.bmp" ] || fail "no screenshot file (the dialog adds .bmp)"
size=$(identify -format '%w %h' "$WORK/shot.bmp") || fail "the screenshot does not open as an image"
[ "$(pixel "$WORK/shot.bmp" 0 0)" = 0,0,0 ] || fail "the screenshot has no black frame"
[ "$(pixel "$WORK/shot.bmp" 1 1)" = 255,255,255 ] || fail "the screenshot has no white margin"
echo "screenshot $size"

popup 4
for _ in $(seq 30); do [ -z "$(run_value)" ] && break; sleep 0.1; done
[ -z "$(run_value)" ] || fail "switching it off left the Run value"

close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "the program ended with $RC"
grep -q '<StayOnTop>True</StayOnTop>' "$state" || fail "stay on top is not saved"
echo "PASS"
