# Sourced: start_xvfb SIZE starts a virtual display on a free number (the
# server picks it, so locks left by servers that died do not use numbers up)
# and sets DISPLAY and XVFB_PID.
start_xvfb() {
  local numfile
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$numfile" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -n 1 "$numfile")
  rm -f "$numfile"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
