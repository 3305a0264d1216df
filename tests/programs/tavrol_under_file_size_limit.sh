#!/usr/bin/env bash
# Tavrol itself under a file-size limit, with the limit's signal at its
# default: Add to the library and Create Mesh must each show their box and
# leave the program running, the earlier files as they were and no temporary
# file behind. Driven through a virtual X server.
# Usage: tavrol_under_file_size_limit.sh <Tavrol binary>
set -euo pipefail
tavrol=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# The program folder is the executable's folder: a copy keeps the build's own clean.
cp "$tavrol" "$folder/Tavrol"
printf 'Format1\r\n' > "$folder/AircraftLibrary.Ext"
printf 'earlier parameters\r\n' > "$folder/korvelin.rgd"
printf 'earlier deck\r\n' > "$folder/korvelin.ing"
export folder
unset QT_QPA_PLATFORM

xvfb-run -a -s "-screen 0 1024x768x24" bash -euo pipefail -c '
  fail() { echo "FAIL: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
  # Both files Tavrol writes here are larger than 100 bytes.
  env --default-signal=XFSZ prlimit --fsize=100 "$folder/Tavrol" & pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name "^Tavrol 1.10" | head -1) ||
    fail "no main window"
  sleep 1
  # window coordinates of the design layout at 800 pixels wide
  xdotool mousemove --window "$win" 712 312 click 1          # Library Functions: Add
  timeout 10 xdotool search --sync --onlyvisible --name "^Adding an Aircraft$" >/dev/null ||
    fail "no input box after Add"
  xdotool type "Limit Test"; xdotool key Return
  box=$(timeout 10 xdotool search --sync --onlyvisible --name "^File Error$" | head -1) ||
    fail "no File Error box after Add"
  kill -0 "$pid" 2>/dev/null || fail "Tavrol ended during the library write"
  xdotool key Return; sleep 1

  xdotool mousemove --window "$win" 392 12 click 1           # tab "3D Mesh Generation"
  sleep 1
  xdotool key alt+m                                          # Create &Mesh
  timeout 10 xdotool search --sync --onlyvisible --name "^Tavrol$" >/dev/null ||
    fail "no box after Create Mesh"
  kill -0 "$pid" 2>/dev/null || fail "Tavrol ended during Create Mesh"
  kill "$pid"
'
cmp -s "$folder/AircraftLibrary.Ext" <(printf 'Format1\r\n') || { echo "FAIL: library file changed" >&2; exit 1; }
cmp -s "$folder/korvelin.rgd" <(printf 'earlier parameters\r\n') || { echo "FAIL: korvelin.rgd changed" >&2; exit 1; }
cmp -s "$folder/korvelin.ing" <(printf 'earlier deck\r\n') || { echo "FAIL: korvelin.ing changed" >&2; exit 1; }
left=$(cd "$folder" && ls | grep -v -x -e Tavrol -e AircraftLibrary.Ext -e korvelin.rgd -e korvelin.ing || true)
[ -z "$left" ] || { echo "FAIL: left behind: $left" >&2; exit 1; }
echo "Tavrol kept running under the file-size limit"
