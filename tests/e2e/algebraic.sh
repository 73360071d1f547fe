#!/usr/bin/env bash
# The algebraic mode on the real window, typed and clicked as a person would:
# a function key takes its argument between its brackets, the keyboard's signs
# reach the interpreter, an error box closes without losing the keys typed
# after it, CLEAR asks before it erases the history, a result wider than
# the LCD (a vector of twelve cells) scrolls in the selection. One fresh start per case; the history the state file
# keeps at exit is checked.
. "$(dirname "$0")/lib.sh"

# One case a line: NAME | STEPS | HISTORY
# STEPS, separated by blanks:
#   KEY      an xdotool key name (4, shift+1, Return, F6, ...)
#   @ACTION  a click on the skin key whose first action is ACTION
#   =SHOT    a picture of the LCD, named SHOT
#   ~A/B     the pictures A and B must differ; !A/B: they must be equal
# HISTORY: a shell pattern the saved history, newest result first, each
# entry between bars, must match ("||" for an empty history).
cases=(
  "cos-key   | @btnCos 0 Return                                        | |1|COS(0)|*"
  "factorial | 4 shift+1 Return                                        | |24|4!|*"
  "hex       | shift+3 h shift+f shift+f Return                        | |#hFF|#hFF|*"
  "error-box | shift+9 1 plus 2 shift+0 shift+0 =typed Return =box ~typed/box Return End BackSpace Return | |3|(1+2)|*"
  "clear     | 2 plus 3 Return =kept F6 =asked ~kept/asked F2 =no !kept/no F6 F1 =yes ~kept/yes | ||"
  "wide      | bracketleft 1 space 2 space 3 space 4 space 5 space 6 space 7 space 8 space 9 space 1 0 space 1 1 space 1 2 bracketright Return Up =start End =end ~start/end Right =right !end/right Home =home !start/home Escape | |\\[1 2 3 4 5 6 7 8 9 10 11 12\\]|\\[1 2 3 4 5 6 7 8 9 10 11 12\\]|*"
)

# The LCD's rectangle from the skin description.
read -r lcd_w lcd_h lcd_x lcd_y < <(awk -F= '
  { sub(/\r$/, "") }
  /^\[/ { inside = ($0 == "[Display]") }
  inside && $1 == "Left" { l = $2 } inside && $1 == "Top" { t = $2 }
  inside && $1 == "Width" { w = $2 } inside && $1 == "Height" { h = $2 }
  END { print w, h, l, t }
' "$SRC/Skins/Default/Skin.csk")

lcd_shot() {
  sleep 0.4
  shot "$WORK/window.png"
  convert "$WORK/window.png" -crop "${lcd_w}x${lcd_h}+${lcd_x}+${lcd_y}" +repage "$WORK/$1.png"
  [ -z "${KQ_E2E_SHOTS:-}" ] || cp "$WORK/$1.png" "$KQ_E2E_SHOTS/algebraic-$name-$1.png"
}

differing() {
  compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true
}

# True when the LCD picture $1 shows nothing at the start of its bottom text
# row, where the RPN screen shows "1:".
bottom_blank() {
  [ "$(convert "$WORK/$1.png" -crop "24x12+0+$((lcd_h - 28))" +repage -format %k info:)" = 1 ]
}

# Waits until two pictures of the LCD 0.3 s apart are equal (at most 10 s).
wait_still() {
  lcd_shot still-a
  for _ in $(seq 25); do
    lcd_shot still-b
    [ "$(differing still-a still-b)" != 0 ] || return 0
    mv "$WORK/still-b.png" "$WORK/still-a.png"
  done
  fail "$name: the LCD does not come to rest"
}

# The algebraic mode: the configuration menu's first item, then the mode
# menu, once the RPN screen is up (under load Wine can drop an input that
# comes while the window is still being shown); asked once more when the
# RPN screen stays.
to_algebraic() {
  for _ in $(seq 25); do
    wait_still
    bottom_blank still-b || break
  done
  for _ in 1 2; do
    click_key btnMode
    type_keys Return Up Return
    wait_still
    ! bottom_blank still-b || return 0
  done
  fail "$name: the algebraic mode did not come up"
}

run_step() {
  local step=$1
  case $step in
    @*) click_key "${step#@}" ;;
    =*) lcd_shot "${step#=}" ;;
    '~'*)
      local a=${step#\~}
      [ "$(differing "${a%/*}" "${a#*/}")" != 0 ] || fail "$name: the LCD did not change from ${a%/*} to ${a#*/}"
      ;;
    '!'*)
      local b=${step#!}
      [ "$(differing "${b%/*}" "${b#*/}")" = 0 ] || fail "$name: the LCD changed from ${b%/*} to ${b#*/}"
      ;;
    *) type_keys "$step" ;;
  esac
}

install_calc
set_main_path "$INSTALL"
state=$(state_file)
for row in "${cases[@]}"; do
  IFS='|' read -r name steps want <<<"$row"
  name=$(echo $name)
  want=$(echo "$want" | sed 's/^ *//; s/ *$//')
  rm -f "$state"
  start_calc
  wait_calc_window
  dismiss_boxes '^VI Zodidaviva Error!$'
  to_algebraic
  for step in $steps; do
    run_step "$step"
  done
  close_calc type_keys alt+F4
  [ "$RC" = 0 ] || fail "$name: Alt+F4 ended the program with $RC"
  [ -s "$state" ] || fail "$name: no state file"
  [ ! -s "$WORK/boxes" ] || fail "$name: message boxes $(tr '\n' ' ' <"$WORK/boxes")"
  history="|$(tr -d '\r\n' <"$state" | sed -n 's:.*<Algebra>\(.*\)</Algebra>.*:\1:p' |
    { grep -o '<Item>[^<]*</Item>' || true; } | sed 's:</*Item>::g' | tr '\n' '|')"
  [ "$history" != "|" ] || history="||"
  echo "$name: $history"
  # shellcheck disable=SC2053
  [[ $history == $want ]] || fail "$name: the history '$history' does not match '$want'"
done
echo "PASS"
