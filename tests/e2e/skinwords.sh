#!/usr/bin/env bash
# A skin that cannot load says why in its box, with its exit code: a
# background named outside the skin's folder (4) and a font so named (3) say
# the file must be in the skin's folder, a Skin.csk past 4 MB names the bound
# (5), and a skin name holding pi (U+03C0) on the command line is refused
# naming it (5), never loaded under its look-alike Skinp.
. "$(dirname "$0")/lib.sh"
BOXTEXT=$(dirname "$EXE")/../tests/boxtext.exe
[ -f "$BOXTEXT" ] || fail "no $BOXTEXT (build the target boxtext)"
install_calc
skins=$INSTALL/Skins
csk() { sed -i "$2" "$skins/$1/Skin.csk"; }
variant() { cp -r "$skins/Default" "$skins/$1"; }
variant Outside && csk Outside 's/^Background=.*/Background=..\\Default\\Background.bmp/'
variant FontOutside && csk FontOutside 's/^NormalFont=.*/NormalFont=..\\Default\\FontNormal.bmp/'
variant Huge && head -c 4200000 /dev/zero | tr '\0' ';' >>"$skins/Huge/Skin.csk"
variant Skinp

# The text of the box captioned "VI Zodidaviva Error!", answered once read.
box_text() {
  local box text=""
  box=$(find_window "$TITLE Error!" 200) || fail "no box for $1"
  for _ in $(seq 50); do
    text=$(timeout 5 $WINE "$BOXTEXT" "$TITLE Error!" 2>/dev/null | tr -d '\r') && [ -n "$text" ] && break
    sleep 0.1
  done
  xdotool windowfocus --sync "$box" key Return
  printf '%s' "$text"
}

# name | option | exit code | words the box holds
cases=(
  "background outside|--sn=Outside|4|Background [..\\Default\\Background.bmp] refused: it climbs out of the folder with \"..\"; the picture must be in the skin's folder ["
  "font outside|--sn=FontOutside|3|NormalFont [..\\Default\\FontNormal.bmp] refused: it climbs out of the folder with \"..\"; the font must be in the skin's folder ["
  "description over the bound|--sn=Huge|5|Skin.csk]: it is larger than 4 MB (4194304 bytes), the most a skin description may be!"
  "skin name with pi|--sn=Skinπ|5|Skin name refused: it holds the character U+03C0, which is not in the calculator's code page; a skin is one folder in ["
)
set_main_path "$INSTALL"
for c in "${cases[@]}"; do
  IFS='|' read -r name opt want words <<<"$c"
  start_calc "$opt"
  text=$(box_text "$name")
  wait_exit 30
  echo "$name: $text"
  [ "$RC" = "$want" ] || fail "$name: exit code $RC, expected $want"
  [[ $text == *"$words"* ]] || fail "$name: the box does not say: $words"
done
echo "PASS"
