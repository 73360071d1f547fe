#!/usr/bin/env bash
# Saved data that does not read is neither trusted nor lost: a saved window
# shape with damaged rectangles is made anew (the window keeps its shape), a
# second damaged state file is kept beside the first, a damaged file stays in
# place until a save replaces it (a killed session finds it again), and a
# state of 2,000 values loads the 1024 the stack holds and says how many were
# left out.
. "$(dirname "$0")/lib.sh"
BOXTEXT=$(dirname "$EXE")/../tests/boxtext.exe
[ -f "$BOXTEXT" ] || fail "no $BOXTEXT (build the target boxtext)"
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
  local box text=""
  box=$(find_window "$TITLE Error!" 200) || fail "no box for $1"
  for _ in $(seq 50); do
    text=$(timeout 5 $WINE "$BOXTEXT" "$TITLE Error!" 2>/dev/null | tr -d '\r') && [ -n "$text" ] && break
    sleep 0.1
  done
  printf '%s\n' "$text" >"$WORK/box"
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
if [ -n "${KQ_E2E_SHOTS:-}" ]; then cp "$WORK"/*.png "$KQ_E2E_SHOTS"/; fi
echo "PASS"
