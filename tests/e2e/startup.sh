#!/usr/bin/env bash
# The program starts with its shaped window, a second start raises the first
# and ends with 0, and the close key ends the program with 0 and its state saved.
. "$(dirname "$0")/lib.sh"
start_fresh_calc

eval "$(xdotool getwindowgeometry --shell "$WID")"
bmp_w=$(identify -format %w "$INSTALL/Skins/Default/Background.bmp")
bmp_h=$(identify -format %h "$INSTALL/Skins/Default/Background.bmp")
[ "$WIDTH" = "$bmp_w" ] && [ "$HEIGHT" = "$bmp_h" ] || fail "window is ${WIDTH}x$HEIGHT, the skin ${bmp_w}x$bmp_h"

# The shape: the skin's transparent corner shows what lies under the window.
# The window can be seen a moment before its first paint: the screen is read
# again until the body shows the skin (3 s at most).
skin_corner=$(pixel "$INSTALL/Skins/Default/Background.bmp" 0 0)
skin_middle=$(pixel "$INSTALL/Skins/Default/Background.bmp" $((WIDTH / 2)) $((HEIGHT - 40)))
for _ in $(seq 30); do
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$WORK/screen.png"
  corner=$(pixel "$WORK/screen.png" 0 0)
  middle=$(pixel "$WORK/screen.png" $((WIDTH / 2)) $((HEIGHT - 40)))
  [ "$middle" = "$skin_middle" ] && break
  sleep 0.1
done
[ "$corner" != "$skin_corner" ] || fail "the corner shows the transparent colour $corner: the window is not shaped"
[ "$middle" = "$skin_middle" ] || fail "inside the body the screen shows $middle, the skin $skin_middle"

# A second start raises the first and ends with 0.
first=$CALC_PID
start_calc
wait_exit 20
[ "$RC" = 0 ] || fail "the second instance ended with $RC"
CALC_PID=$first
kill -0 "$CALC_PID" 2>/dev/null || fail "the first instance ended"
[ "$(xdotool search --onlyvisible --name "^$TITLE\$" | wc -l)" = 1 ] || fail "more than one calculator window"

close_calc click_key btnClose
[ "$RC" = 0 ] || fail "the close key ended the program with $RC"
[ -s "$state" ] || fail "no state file at $state"
echo "PASS"
