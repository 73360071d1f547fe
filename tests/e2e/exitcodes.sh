#!/usr/bin/env bash
# Start-up failures end the program with their own exit codes after their
# message boxes: no MainPath 9; skin failures 1 to 5 (a picture cut short or
# all of its key colour is 1), a refused skin name 5. Where a box must say
# why, its words are checked: a background or a font named outside the
# skin's folder says the file must be in it, a Skin.csk past 4 MB names the
# bound, and a skin name holding pi (U+03C0) is refused naming it, never
# loaded under its look-alike Skinp.
. "$(dirname "$0")/lib.sh"
install_calc
skins=$INSTALL/Skins
csk() { sed -i "$2" "$skins/$1/Skin.csk"; }
variant() {  # a copy of the default skin under another name
  cp -r "$skins/Default" "$skins/$1"
}
variant NoIni && rm "$skins/NoIni/Skin.csk"
variant NoBackground && csk NoBackground '/^Background=/d'
variant NoPicture && rm "$skins/NoPicture/Background.bmp"
variant CutPicture && head -c 400000 "$skins/Default/Background.bmp" >"$skins/CutPicture/Background.bmp"
variant NoShape && convert -size 40x30 xc:magenta "BMP3:$skins/NoShape/Background.bmp"
variant NoFont && rm "$skins/NoFont/FontSmall.bmp"
variant NoFontKey && csk NoFontKey '/^NormalFont=/d'
variant NoButtons && csk NoButtons 's/^\[Button 1\]/[Button 01]/'
variant Outside && csk Outside 's/^Background=.*/Background=..\\Default\\Background.bmp/'
variant FontOutside && csk FontOutside 's/^NormalFont=.*/NormalFont=..\\Default\\FontNormal.bmp/'
variant Huge && head -c 4200000 /dev/zero | tr '\0' ';' >>"$skins/Huge/Skin.csk"
variant Skinp
[ -f "$BOXTEXT" ] || fail "no $BOXTEXT (build the target boxtext)"

# name | options | expected exit code | a box caption that must have shown |
# words one of the boxes must hold (none when empty)
inFolder="must be in the skin's folder [Z:"
cases=(
  "no skin description|--skinname=NoIni|5|$TITLE Error!"
  "no background named|--skinname=NoBackground|4|$TITLE Error!"
  "background picture missing|--skinname=NoPicture|1|Error"
  "background picture cut short|--skinname=CutPicture|1|Error"
  "background picture without shape|--skinname=NoShape|1|$TITLE Error!"
  "font picture missing|--skinname=NoFont|3|$TITLE Error!"
  "font key missing: the loader's box first|--skinname=NoFontKey|3|Error"
  "no key sections|--sn=NoButtons|2|$TITLE Error!"
  "picture outside the skin folder|--skinname=Outside|4|$TITLE Error!|Background [..\\Default\\Background.bmp] refused: it climbs out of the folder with \"..\"; the picture $inFolder"
  "font outside the skin folder|--sn=FontOutside|3|$TITLE Error!|NormalFont [..\\Default\\FontNormal.bmp] refused: it climbs out of the folder with \"..\"; the font $inFolder"
  "description over the bound|--sn=Huge|5|$TITLE Error!|Skin.csk]: it is larger than 4 MB (4194304 bytes), the most a skin description may be!"
  "skin name with pi|--sn=Skinπ|5|$TITLE Error!|Skin name refused: it holds the character U+03C0, which is not in the calculator's code page; a skin is one folder in [Z:"
  "skin name with a path|--skinname=..\\Skins\\Default|5|$TITLE Error!"
  "skin folder missing|--skinname=Nothing|5|$TITLE Error!"
)
set_main_path "$INSTALL"
for c in "${cases[@]}"; do
  IFS='|' read -r name opts want caption words <<<"$c"
  start_calc "$opts"
  dismiss_boxes "^($TITLE Error!|Error)\$" ${words:+texts}
  wait_exit 30
  [ "$RC" = "$want" ] || fail "$name: exit code $RC, expected $want"
  grep -qxF "$caption" "$WORK/boxes" || fail "$name: no box captioned '$caption' (saw: $(tr '\n' ';' <"$WORK/boxes"))"
  [ -z "$words" ] || grep -qF -- "$words" "$WORK/boxtexts" || fail "$name: no box says '$words' (saw: $(cat "$WORK/boxtexts"))"
  echo "ok: $name -> $RC"
done

clear_main_path
start_calc
dismiss_boxes "^$TITLE Error!\$"
wait_exit 30
set_main_path "$INSTALL"
[ "$RC" = 9 ] || fail "no MainPath: exit code $RC, expected 9"
grep -qxF "$TITLE Error!" "$WORK/boxes" || fail "no MainPath: no error box"
# A MainPath with variables is expanded.
win=$($WINE winepath -w "$INSTALL" 2>/dev/null | tr -d '\r')
export KQ_E2E_INSTALL=$win
$WINE reg add 'HKLM\SOFTWARE\VI Zodidaviva' /v MainPath /t REG_EXPAND_SZ /d '%KQ_E2E_INSTALL%' /f >/dev/null 2>&1
start_calc
wait_calc_window
close_calc click_key btnClose
set_main_path "$INSTALL"
[ "$RC" = 0 ] || fail "an expandable MainPath: exit code $RC"
echo "PASS"
