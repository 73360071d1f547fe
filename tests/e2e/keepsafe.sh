#!/usr/bin/env bash
# Saved data that does not read is neither trusted nor lost: a saved window
# shape with damaged rectangles is made anew (the window keeps its shape), a
# second damaged state file is kept beside the first, a damaged file stays in
# place until a save replaces it (a killed session finds it again), a state
# of 2,000 values loads the 1024 the stack holds and says how many were left
# out, and damage the reader once took without a word (a misspelt tag, an end
# tag made a start tag, a value that does not read, a category the converter
# lacks) gives one box naming it with its line, the damaged file kept byte for
# byte after Alt+F4; a file in UTF-16 without its mark reads without a box,
# and one in UTF-8 with characters the code page lacks loses only them: the
# box names the first with its line, everything else loads.
. "$(dirname "$0")/lib.sh"
install_calc
set_main_path "$INSTALL"
state=$(state_file)
folder=$(dirname "$state")
rgn=$folder/kqcalc.rgn
clean_state() { rm -f "$state" "$state".*damaged "$rgn"; }
clean_state
trap 'clean_state; cleanup' EXIT

# Starts the program with a saved state that gives one error box; the box's
# text goes to $WORK/box, then the box is answered and the window awaited.
start_with_box() {
  start_calc
  local box
  box=$(find_window "$TITLE Error!" 200) || fail "no box for $1"
  box_text "$TITLE Error!" >"$WORK/box"
  echo >>"$WORK/box"
  xdotool windowfocus --sync "$box" key Return
  wait_calc_window
}

box_says() {
  grep -qF -- "$1" "$WORK/box" || fail "the box does not say '$1': $(cat "$WORK/box")"
}

# ---- a saved shape with damaged rectangles

start_calc
wait_calc_window
whole=$(window_shape)
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "the first session ended with $RC"
[ -s "$rgn" ] || fail "no saved window shape"
# Every rectangle of the region data overwritten with 2,2,3,3.
python3 - "$rgn" <<'PY'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
count = struct.unpack_from('<I', data, 4 + 8)[0]
for i in range(count):
    struct.pack_into('<4i', data, 4 + 32 + 16 * i, 2, 2, 3, 3)
open(path, 'wb').write(data)
PY
start_calc
wait_calc_window
wait_until 100 shape_is "$whole" || fail "with the damaged shape the window is $(window_shape), not $whole"
shot "$WORK/shape.png"
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "the session with the damaged shape ended with $RC"
python3 - "$rgn" <<'PY' || fail "the damaged shape was not made anew"
import struct, sys
data = open(sys.argv[1], 'rb').read()
sys.exit(0 if struct.unpack_from('<4i', data, 4 + 32) != (2, 2, 3, 3) else 1)
PY

# ---- two damaged state files, each kept

first='<KQCalc><Precision>9</Precision><Vari'
second='<KQCalc><Precision>7</Precision><Mode>RPX'
printf '%s' "$first" >"$state"
start_with_box "the first damaged file"
box_says "the readable part was loaded"
box_says "kqcalc.xml.damaged]"
close_calc type_keys alt+F4
printf '%s' "$second" >"$state"
start_with_box "the second damaged file"
box_says "the readable part was loaded"
box_says "kqcalc.xml.2.damaged]"
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "the session with the second damaged file ended with $RC"
[ "$(cat "$state.damaged")" = "$first" ] || fail "the first damaged copy is not kept"
[ "$(cat "$state.2.damaged")" = "$second" ] || fail "the second damaged copy is not kept"
rm -f "$state".*damaged

# ---- a session killed before its exit save: the file is still there

printf '%s' "$first" >"$state"
start_with_box "the damaged file"
box_says "kqcalc.xml.damaged]"
kill "$CALC_PID"
wait "$CALC_PID" 2>/dev/null || true
CALC_PID=""
[ "$(cat "$state")" = "$first" ] || fail "the damaged file is gone after a kill: $(cat "$state" 2>&1)"
start_with_box "the damaged file, again"
box_says "the readable part was loaded"
box_says "kqcalc.xml.damaged]"
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "the session after the kill ended with $RC"
[ ! -e "$state.2.damaged" ] || fail "the same damaged file was copied twice"
[ "$(cat "$state.damaged")" = "$first" ] || fail "the copy of the damaged file is not kept"
grep -q '<Precision>9</Precision>' "$state" || fail "the session after the kill did not load the readable part"
rm -f "$state".*damaged

# ---- 2,000 values for 1024 slots

{
  printf '<KQCalc><Mode>RPN</Mode><RPN><Stack>'
  for i in $(seq 2000); do printf '<Atom type="3" format="1" name="">%d</Atom>' "$i"; done
  printf '</Stack></RPN></KQCalc>'
} >"$WORK/many.xml"
cp "$WORK/many.xml" "$state"
start_with_box "2,000 values"
box_says "holds more values than the stack's 1024 slots: 976 values were left out"
shot "$WORK/many.png"
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "the session with 2,000 values ended with $RC"
cmp -s "$WORK/many.xml" "$state.damaged" || fail "the file of 2,000 values is not kept"
atoms=$(grep -o '<Atom ' "$state" | wc -l)
[ "$atoms" = 1024 ] || fail "the stack saved $atoms values, not 1024"
grep -A1 '>2000</Atom>' "$state" | grep -q '</Stack>' || fail "level 1 is not the file's last value"
rm -f "$state".*damaged

# ---- damage once loaded without a word, then overwritten

# Eight values, a history line and a typed line, as the program writes them.
good() {
  printf '<?xml version="1.0" encoding="windows-1250"?>\r\n<KQCalc>\r\n'
  printf '   <Position>\r\n      <Left>0</Left>\r\n      <Top>0</Top>\r\n      <StayOnTop>False</StayOnTop>\r\n   </Position>\r\n'
  printf '   <Mode>RPN</Mode>\r\n   <Precision>5</Precision>\r\n   <AngleMeasure>1</AngleMeasure>\r\n'
  printf '   <DisplayFormat>0</DisplayFormat>\r\n   <Variables/>\r\n   <RPN>\r\n      <Stack>\r\n'
  for v in 45.6 5_m 3 4 5 6 7 8; do
    t=3; case $v in *_*) t=5 ;; esac
    printf '         <Atom type="%s" format="1" name="">%s</Atom>\r\n' "$t" "$v"
  done
  printf '      </Stack>\r\n   </RPN>\r\n   <Algebra>\r\n      <Items>\r\n'
  printf '         <Item>5</Item>\r\n         <Item>2+3</Item>\r\n      </Items>\r\n   </Algebra>\r\n'
  printf '   <TVM/>\r\n   <UnitConverter>\r\n      <Category>1</Category>\r\n      <BaseUnit>m</BaseUnit>\r\n'
  printf '      <Value>0</Value>\r\n   </UnitConverter>\r\n   <InputLine cursor="3">1+2</InputLine>\r\n</KQCalc>\r\n'
}
good >"$WORK/good.xml"
grep -q '<Atom type="3" format="1" name="">45.6</Atom>' "$WORK/good.xml" || fail "the good state is not as meant"
# Each row: what, the change (a sed expression), what the box says.
while IFS='|' read -r what change said; do
  sed "$change" "$WORK/good.xml" >"$state"
  cp "$state" "$WORK/damaged.xml"
  start_with_box "$what"
  box_says "could not be read ($said"
  box_says "kqcalc.xml.damaged]"
  close_calc type_keys alt+F4
  [ "$RC" = 0 ] || fail "the session with $what ended with $RC"
  cmp -s "$WORK/damaged.xml" "$state.damaged" || fail "$what: the damaged file is not kept as it was"
  ! cmp -s "$WORK/damaged.xml" "$state" || fail "$what: the exit save did not replace the file"
  rm -f "$state".*damaged
done <<'ROWS'
a misspelt start tag|s/<Stack>/<Stacx>/|line 14: <Stacx> has no end tag; 2 more places were not as written; 8 saved values were left out
an end tag made a start tag|s#</Position>#<xPosition>#|line 7: <xPosition> has no end tag
a value that does not read|s/>45.6</>4y.6</|line 15: the value "4y.6" in <Stack> does not read as a real number
a unit that does not exist|s/>5_m</>5_n</|line 16: the value "5_n" in <Stack> does not read as a measured value
a category the converter lacks|s/<Category>1</<Category>999</|line 33: <Category> is no category of the converter: "999"
ROWS

# UTF-16 without its mark: every value, no box (a box would come before the window).
python3 -c 'import sys; d=open(sys.argv[1],"rb").read(); open(sys.argv[2],"wb").write(d.decode("cp1250").encode("utf-16-le"))' \
  "$WORK/good.xml" "$state"
start_calc
wait_calc_window
[ -z "$(xdotool search --onlyvisible --name "^$TITLE Error!\$" 2>/dev/null || true)" ] || fail "a box for a UTF-16 file"
shot "$WORK/utf16.png"
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "the session with the UTF-16 file ended with $RC"
[ ! -e "$state.damaged" ] || fail "a UTF-16 file was called damaged"
atoms=$(grep -o '<Atom ' "$state" | wc -l)
[ "$atoms" = 8 ] || fail "the UTF-16 file gave $atoms values, not 8"
grep -q '<InputLine cursor="3">1+2</InputLine>' "$state" || fail "the UTF-16 file lost the typed line"
rm -f "$state".*damaged

# UTF-8 with a character the code page lacks in a history line and in the
# typed line: both characters go, the rest loads, the file is kept.
python3 -c 'import sys; d=open(sys.argv[1],"rb").read().decode("cp1250")
d=d.replace(">2+3<", ">2+3\u2211<").replace(">1+2<", ">1+\u22112<")
open(sys.argv[2],"wb").write(b"\xef\xbb\xbf"+d.encode("utf-8"))' "$WORK/good.xml" "$state"
cp "$state" "$WORK/utf8.xml"
line=$(grep -n '<Item>2+3</Item>' "$WORK/good.xml" | cut -d: -f1)
start_with_box "a character outside the code page"
box_says "could not be read (line $line: the character U+2211, which the code page (windows-1250) lacks, was left out; 1 more place was not as written)"
box_says "the readable part was loaded"
box_says "kqcalc.xml.damaged]"
shot "$WORK/utf8.png"
close_calc type_keys alt+F4
[ "$RC" = 0 ] || fail "the session with the UTF-8 file ended with $RC"
cmp -s "$WORK/utf8.xml" "$state.damaged" || fail "the UTF-8 file is not kept as it was"
atoms=$(grep -o '<Atom ' "$state" | wc -l)
[ "$atoms" = 8 ] || fail "the UTF-8 file gave $atoms values, not 8"
grep -q '<Item>2+3</Item>' "$state" || fail "the UTF-8 file lost its history line"
grep -q '<InputLine cursor="3">1+2</InputLine>' "$state" || fail "the UTF-8 file lost the typed line"
grep -q '<Mode>RPN</Mode>' "$state" || fail "the UTF-8 file lost the mode"
if [ -n "${KQ_E2E_SHOTS:-}" ]; then cp "$WORK"/*.png "$KQ_E2E_SHOTS"/; fi
echo "PASS"
