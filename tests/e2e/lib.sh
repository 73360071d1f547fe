# Helpers of the end-to-end tests: an installation folder, the program under
# Wine on the session's display, its window, clicks, keys, screenshots, the
# state file, and clean-up that leaves no process behind.
# Sourced by each test; the session (scripts/wine-session.sh) gives DISPLAY
# and WINEPREFIX. Usage of a test: TEST.sh PROGRAM.exe SOURCE_DIR
set -euo pipefail
WINE=/usr/lib/wine/wine64
EXE=$(realpath "$1")
SRC=$(realpath "$2")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kq-e2e.XXXXXX")
INSTALL=$WORK/install
TITLE='VI Zodidaviva'
CALC_PID=""
WID=""

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The X clipboard's owner a test started (xclip), ended with the test.
CLIP_PID=""
stop_clip() {
  if [ -n "$CLIP_PID" ]; then
    kill "$CLIP_PID" 2>/dev/null || true
    wait "$CLIP_PID" 2>/dev/null || true
    CLIP_PID=""
  fi
}

# Waits up to 10 s for the X clipboard to hold exactly the text $1.
wait_clipboard() {
  local got=""
  for _ in $(seq 100); do
    got=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$got" = "$1" ] && return 0
    sleep 0.1
  done
  echo "clipboard: '$got'" >&2
  return 1
}

# The X clipboard, which Wine hands to the program, holds the text $1
# (printf escapes such as \n work) once this returns.
clipboard() {
  stop_clip
  local text
  text=$(printf '%b' "$1")
  printf '%b' "$1" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
  CLIP_PID=$!
  wait_clipboard "$text" || fail "the clipboard does not take the text '$1'"
}

cleanup() {
  stop_clip
  if [ -n "$CALC_PID" ] && kill -0 "$CALC_PID" 2>/dev/null; then
    kill "$CALC_PID" 2>/dev/null || true
    wait "$CALC_PID" 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# The installation folder with the default skin, or a copy to change.
install_calc() {
  mkdir -p "$INSTALL/Skins"
  cp "$EXE" "$INSTALL/kqcalc2.exe"
  cp -r "$SRC/Skins/Default" "$INSTALL/Skins/Default"
}

set_main_path() {
  local win
  win=$($WINE winepath -w "$1" 2>/dev/null | tr -d '\r')
  $WINE reg add 'HKLM\SOFTWARE\VI Zodidaviva' /v MainPath /d "$win" /f >/dev/null 2>&1
}

clear_main_path() {
  $WINE reg delete 'HKLM\SOFTWARE\VI Zodidaviva' /v MainPath /f >/dev/null 2>&1 || true
}

# The per-user state file, removed so a run starts afresh.
state_file() {
  local appdata
  appdata=$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -type d -name Roaming 2>/dev/null | head -1)
  echo "$appdata/VI Zodidaviva/kqcalc.xml"
}

start_calc() {
  $WINE "$INSTALL/kqcalc2.exe" "$@" >/dev/null 2>&1 &
  CALC_PID=$!
}

# Waits up to $2 tenths of a second (default 150) for a visible window named $1.
find_window() {
  local name=$1 tries=${2:-150} w=""
  for _ in $(seq "$tries"); do
    w=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

# Runs "$@" every tenth of a second until it succeeds, at most $1 times.
wait_until() {
  local tries=$1
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The window's shape as X has it ("WxH+X+Y"), empty while it has none.
window_shape() {
  xwininfo -id "$WID" -shape 2>/dev/null | sed -n 's/.*Window shape extents: *//p'
}
has_shape() { [ -n "$(window_shape)" ]; }
shape_is() { [ "$(window_shape)" = "$1" ]; }

# Under Wine the window's X shape arrives a moment after the window shows,
# and an input sent before then can be lost: the window counts once shaped.
wait_calc_window() {
  WID=$(find_window "$TITLE") || fail "the calculator's window did not appear"
  wait_until 100 has_shape || fail "the calculator's window has no shape 10 s after it showed"
}

# Installs and starts the calculator with no saved state and waits for its
# window; state is the state file's path.
start_fresh_calc() {
  install_calc
  set_main_path "$INSTALL"
  state=$(state_file)
  rm -f "$state"
  start_calc
  wait_calc_window
}

# Waits at most $1 seconds (default 30) for the program to end; RC is its exit code.
RC=""
wait_exit() {
  local limit=${1:-30}
  for _ in $(seq $((limit * 10))); do
    kill -0 "$CALC_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$CALC_PID" 2>/dev/null; then
    kill "$CALC_PID" 2>/dev/null || true
    wait "$CALC_PID" 2>/dev/null || true
    CALC_PID=""
    fail "the program did not end within $limit s"
  fi
  RC=0
  wait "$CALC_PID" || RC=$?
  CALC_PID=""
}

# Ends the program with the command "$@" (a close key, Alt+F4); asks once more
# when it still runs after 5 s, since Wine under load can drop an input that
# arrives while the window is being shown. RC is the exit code.
close_calc() {
  "$@"
  for _ in $(seq 50); do
    kill -0 "$CALC_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$CALC_PID" 2>/dev/null; then
    echo "still running 5 s after: $*; asked again" >&2
    "$@"
  fi
  wait_exit 20
}

# The text of the visible message box captioned $1 (by default "$TITLE
# Error!"), empty when none shows within 5 s (read by the test tool
# boxtext.exe of the build).
BOXTEXT=$(dirname "$EXE")/../tests/boxtext.exe
box_text() {
  [ -f "$BOXTEXT" ] || fail "no $BOXTEXT (build the target boxtext)"
  local caption=${1:-"$TITLE Error!"} text=""
  for _ in $(seq 50); do
    text=$(timeout 5 $WINE "$BOXTEXT" "$caption" 2>/dev/null | tr -d '\r') && [ -n "$text" ] && break
    sleep 0.1
  done
  printf '%s' "$text"
}

# Answers every message box captioned $1 with Return while the program runs,
# recording the captions seen in $WORK/boxes; with a second argument also
# their texts, one a line, in $WORK/boxtexts.
dismiss_boxes() {
  local pattern=$1 texts=${2:-}
  : >"$WORK/boxes"
  : >"$WORK/boxtexts"
  (
    while kill -0 "$CALC_PID" 2>/dev/null; do
      for w in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true); do
        caption=$(xdotool getwindowname "$w" 2>/dev/null || true)
        echo "$caption" >>"$WORK/boxes"
        [ -z "$texts" ] || { box_text "$caption"; echo; } >>"$WORK/boxtexts"
        xdotool windowfocus --sync "$w" key Return 2>/dev/null || true
        sleep 0.2
      done
      sleep 0.1
    done
  ) &
}

# The window's picture as a PNG.
shot() {
  import -window "$WID" "$1"
}

# The number of pixels in which the pictures $1 and $2 differ.
pixels_differ() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# Takes the picture $1 once the window is at rest: two pictures a fifth of a
# second apart are the same (10 s at most).
still_shot() {
  shot "$1"
  for _ in $(seq 50); do
    sleep 0.2
    shot "$WORK/still.png"
    [ "$(pixels_differ "$1" "$WORK/still.png")" = 0 ] && return 0
    mv "$WORK/still.png" "$1"
  done
  fail "the window does not come to rest"
}

# Takes the picture $1 until it is the picture $2 (10 s at most); fails with
# the message $3 otherwise.
shot_until_same() {
  local diff=""
  for _ in $(seq 100); do
    shot "$1"
    diff=$(pixels_differ "$1" "$2")
    [ "$diff" = 0 ] && return 0
    sleep 0.1
  done
  fail "$3 ($diff pixels differ)"
}

# Takes the picture $2 at rest once it differs from the picture $3, trying
# $1 times a tenth of a second apart; false when it never does.
shot_changed() {
  for _ in $(seq "$1"); do
    shot "$2"
    [ "$(pixels_differ "$2" "$3")" != 0 ] && { still_shot "$2"; return 0; }
    sleep 0.1
  done
  return 1
}

# Takes the picture $1 at rest once it differs from the picture $2 (10 s at
# most): the screen after an input that changes it.
shot_after_change() {
  shot_changed 100 "$1" "$2" || fail "the window still shows the picture $(basename "$2") 10 s later"
}

# Colour of a pixel of a PNG as "r,g,b".
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Centre of the skin key whose Action1 is $1, from the installed Skin.csk.
key_centre() {
  awk -v want="$1" -F= '
    { sub(/\r$/, "") }
    /^\[/ { l = t = w = h = a = "" }
    $1 == "Left" { l = $2 } $1 == "Top" { t = $2 } $1 == "Width" { w = $2 } $1 == "Height" { h = $2 }
    $1 == "Action1" { a = $2 }
    $1 == "Kind" && a == want { printf "%d %d\n", l + w / 2, t + h / 2; exit }
  ' "$INSTALL/Skins/Default/Skin.csk"
}

click_key() {
  local xy
  xy=$(key_centre "$1")
  [ -n "$xy" ] || fail "no skin key with action $1"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$WID" $xy click 1
}

type_keys() {
  xdotool windowfocus --sync "$WID" 2>/dev/null || true
  xdotool key --delay 120 "$@"
}

# Fails unless the algebraic history in the state file holds each of the
# entries "$@" (results and expressions alike).
expect_history() {
  local history want
  history=$(tr -d '\r\n' <"$state" | grep -o '<Item[^>]*>[^<]*</Item>' | sed 's:<Item[^>]*>::; s:</Item>::' | tr '\n' '|')
  echo "history: $history"
  for want in "$@"; do
    case "|$history" in
      *"|$want|"*) ;;
      *) fail "the history '$history' lacks $want" ;;
    esac
  done
}
