#!/usr/bin/env bash
# Fails when a source file includes a layer above its own: core <- numeric <-
# engine; lcd uses core only; modes uses lcd and engine; calc (the
# calculator core) uses modes and what is below; nothing below app/ includes
# anything of app/ (the screens see the core only through lcd/TCalcHost.h,
# the core sees the platform only through calc/TCalcShell.h); no Windows
# header in core, numeric and engine outside their _win32.cpp files, none at
# all in lcd, modes and calc; no system box or beep asked for below app/.
# Usage: layering.sh SOURCE_DIR
set -uo pipefail
root=${1:-.}
cd "$root" || exit 2
status=0

# layer: the project folders its files may include
declare -A allowed=(
  [core]="core"
  [numeric]="core numeric"
  [engine]="core numeric engine"
  [lcd]="core lcd"
  [modes]="core numeric engine lcd modes"
  [calc]="core numeric engine lcd modes calc"
)

for layer in "${!allowed[@]}"; do
  for f in "$layer"/*.h "$layer"/*.cpp; do
    [ -e "$f" ] || continue
    while IFS= read -r inc; do
      ok=0
      for a in ${allowed[$layer]}; do
        case $inc in
          "$a"/*|"$a") ok=1 ;;
        esac
      done
      if [ $ok = 0 ]; then
        echo "$f includes \"$inc\", above its layer"
        status=1
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f")
  done
done

# Windows headers: in the portable layers only in their _win32.cpp files, in
# the screens (lcd, modes) and the core (calc) nowhere: the Win32 shell is app/.
win32='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(windows|win[a-z0-9]*|commctrl|commdlg|shellapi|shlobj|mmsystem)\.h>'
for layer in core numeric engine lcd modes calc; do
  for f in "$layer"/*.h "$layer"/*.cpp; do
    [ -e "$f" ] || continue
    case $f in core/*_win32.cpp|numeric/*_win32.cpp|engine/*_win32.cpp) continue ;; esac
    if grep -Eiq "$win32" "$f"; then
      echo "$f includes a Windows header outside the platform seam"
      status=1
    fi
  done
done

# System boxes and beeps: the shell's alone; the layers below give their
# failures as results and reach the person through the host and the shell.
for layer in core numeric engine lcd modes calc; do
  for f in "$layer"/*.h "$layer"/*.cpp; do
    [ -e "$f" ] || continue
    if grep -Eq 'platform::(messageBox|beep)\b' "$f"; then
      echo "$f asks the platform for a box or a beep: only app/ does"
      status=1
    fi
  done
done

[ $status = 0 ] && echo "layering: every include points down"
exit $status
