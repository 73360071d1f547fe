#!/usr/bin/env bash
# The algebraic mode on the real window, typed and clicked as a person would:
# a function key takes its argument between its brackets, the keyboard's signs
# reach the interpreter, an error box closes without losing the keys typed
# after it, CLEAR asks before it erases the history, a result wider than
# the LCD (12 digits) scrolls in the selection, an operator short of an
# operand is refused in words while an earlier result is on the stack, a
# full stack still computes, ECHO of a complex result reads back. One fresh
# start per case; the history and the stack the state file keeps at exit are
# checked. A constant inserted with EXPR: expr.sh.
. "$(dirname "$0")/lib.sh"

# One case a line: NAME | STEPS | HISTORY
# STEPS, separated by blanks:
#   KEY      an xdotool key name (4, shift+1, Return, F6, ...)
#   @ACTION  a click on the skin key whose first action is ACTION
#   =SHOT    a picture of the LCD, named SHOT
#   ~A/B     the pictures A and B must differ; !A/B: they must be equal
#   ?A/TEXT  the picture A must show TEXT in the LCD's font (_ for a blank)
#   <full    before the start: a saved stack of 1024 values, 1 to 1024
#   $STACK   after the exit: the saved stack, bottom first, each value
#            followed by ";", must match the shell pattern STACK
# HISTORY: a shell pattern the saved history, newest result first, each
# entry between bars, must match ("||" for an empty history).
cases=(
  "cos-key   | @btnCos 0 Return                                        | |1|COS(0)|*"
  "factorial | 4 shift+1 Return                                        | |24|4!|*"
  "hex       | shift+3 h shift+f shift+f Return                        | |#hFF|#hFF|*"
  "error-box | shift+9 1 plus 2 shift+0 shift+0 =typed Return =box ~typed/box Return End BackSpace Return | |3|(1+2)|*"
  "clear     | 2 plus 3 Return =kept F6 =asked ~kept/asked F2 =no !kept/no F6 F1 =yes ~kept/yes | ||"
  "wide      | @btnMode Down Return End BackSpace BackSpace BackSpace 1 2 Return @btnMode1 @btnSin 2 Return Up =start End =end ~start/end Right =right !end/right Home =home !start/home Escape | |(1.5707963*i)|ASIN(2)|*"
  "operand   | 5 plus 5 Return 2 plus asterisk 3 =typed Return =box ~typed/box ?box/Missing_operand ?box/At_pos.2 Return Escape \$10; | |10|5+5|"
  "full      | <full 2 plus 3 Return 7 asterisk 6 Return \$3;4;5;*;1023;1024;5;42; | |42|7*6|5|2+3|"
  "echo      | shift+9 2 comma 3 shift+0 Return Up F3 Return \$(2,3);(2,3); | |(2,3i)|(2,3)|(2,3i)|(2,3)|"
)

# The LCD's rectangle from the skin description.
read -r lcd_w lcd_h lcd_x lcd_y < <(awk -F= '
  { sub(/\r$/, "") }
  /^\[/ { inside = ($0 == "[Display]") }
  inside && $1 == "Left" { l = $2 } inside && $1 == "Top" { t = $2 }
  inside && $1 == "Width" { w = $2 } inside && $1 == "Height" { h = $2 }
  END { print w, h, l, t }
' "$SRC/Skins/Default/Skin.csk")

# The LCD's picture $1, taken once the window is at rest.
lcd_shot() {
  still_shot "$WORK/window.png"
  convert "$WORK/window.png" -crop "${lcd_w}x${lcd_h}+${lcd_x}+${lcd_y}" +repage "$WORK/$1.png"
  [ -z "${KQ_E2E_SHOTS:-}" ] || cp "$WORK/$1.png" "$KQ_E2E_SHOTS/algebraic-$name-$1.png"
}

# Takes the LCD's picture $2 again until the check "$1" (which reads it)
# holds, 10 s at most: an input can reach the window after a first picture.
lcd_until() {
  local check=$1 picture=$2
  for _ in $(seq 50); do
    $check && return 0
    sleep 0.1
    lcd_shot "$picture"
  done
  return 1
}

# The number of pixels in which the LCD pictures $1 and $2 differ, in DIFF.
differing() {
  DIFF=$(compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true)
  [[ $DIFF =~ ^[0-9]+$ ]] || fail "$name: compare $1 and $2: $DIFF"
}

# True when the LCD picture $1 shows nothing at the start of its bottom text
# row, where the RPN screen shows "1:".
bottom_blank() {
  [ "$(convert "$WORK/$1.png" -crop "24x12+0+$((lcd_h - 28))" +repage -format %k info:)" = 1 ]
}

# Waits until two pictures of the LCD 0.3 s apart are equal (at most 10 s).
wait_still() {
  lcd_shot still-b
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

# True when the LCD picture $1 shows the text $2 in the normal font: the
# glyphs side by side, both pictures as dark on light.
shows_text() {
  local font=$INSTALL/Skins/Default/FontNormal.bmp text=${2//_/ } i code glyphs=()
  for ((i = 0; i < ${#text}; i++)); do
    code=$(printf '%d' "'${text:i:1}")
    glyphs+=("(" "$font" -crop "12x16+$((code % 16 * 12))+$((code / 16 * 16))" +repage ")")
  done
  convert "${glyphs[@]}" +append -threshold 50% "$WORK/text.png"
  convert "$WORK/$1.png" -threshold 50% "$WORK/ink.png"
  compare -metric AE -subimage-search "$WORK/ink.png" "$WORK/text.png" null: >/dev/null 2>&1
}

# The saved stack of 1024 values in the RPN mode.
save_full_stack() {
  mkdir -p "$(dirname "$state")"
  {
    printf '<?xml version="1.0" encoding="windows-1250"?>\r\n<KQCalc>\r\n<Mode>RPN</Mode>\r\n<RPN>\r\n<Stack>\r\n'
    for v in $(seq 1024); do printf '<Atom type="3" format="1" name="">%d</Atom>\r\n' "$v"; done
    printf '</Stack>\r\n</RPN>\r\n</KQCalc>\r\n'
  } >"$state"
}

run_step() {
  local step=$1
  case $step in
    '<'* | '$'*) ;;
    '?'*)
      local t=${step#\?}
      shows() { shows_text "${t%%/*}" "${t#*/}"; }
      lcd_until shows "${t%%/*}" || fail "$name: the LCD does not show '${t#*/}'"
      ;;
    @*) click_key "${step#@}" ;;
    =*) lcd_shot "${step#=}" ;;
    '~'*)
      local a=${step#\~}
      changed() { differing "${a%/*}" "${a#*/}"; [ "$DIFF" != 0 ]; }
      lcd_until changed "${a#*/}" || fail "$name: the LCD did not change from ${a%/*} to ${a#*/}"
      ;;
    '!'*)
      local b=${step#!}
      same() { differing "${b%/*}" "${b#*/}"; [ "$DIFF" = 0 ]; }
      lcd_until same "${b#*/}" || fail "$name: the LCD changed from ${b%/*} to ${b#*/}"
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
  case " $steps " in *" <full "*) save_full_stack ;; esac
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
    { grep -o '<Item[^>]*>[^<]*</Item>' || true; } | sed 's:<Item[^>]*>::; s:</Item>::' | tr '\n' '|')"
  [ "$history" != "|" ] || history="||"
  echo "$name: $history"
  # shellcheck disable=SC2053
  [[ $history == $want ]] || fail "$name: the history '$history' does not match '$want'"
  for step in $steps; do
    [ "${step#\$}" != "$step" ] || continue
    saved=$(tr -d '\r\n' <"$state" | sed -n 's:.*<Stack>\(.*\)</Stack>.*:\1:p' |
      { grep -o '<Atom [^>]*>[^<]*</Atom>' || true; } | sed 's:<Atom [^>]*>::; s:</Atom>:;:' | tr -d '\n')
    echo "$name: stack $(echo "$saved" | cut -c1-60)..."
    # shellcheck disable=SC2053
    [[ $saved == ${step#\$} ]] || fail "$name: the stack '$saved' does not match '${step#\$}'"
  done
done
echo "PASS"
