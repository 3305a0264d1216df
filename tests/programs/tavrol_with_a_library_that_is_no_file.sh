#!/usr/bin/env bash
# Tavrol started with a library that is a pipe, a link to an endless device,
# or one endless line of NUL bytes: the main window must appear each time,
# after the read-failure box where the library is no file, and start-up must
# not hold the line in memory. Driven through a virtual X server.
# Usage: tavrol_with_a_library_that_is_no_file.sh <Tavrol binary>
set -euo pipefail
tavrol=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# The program folder is the executable's folder: a copy keeps the build's own clean.
cp "$tavrol" "$folder/Tavrol"
export folder
unset QT_QPA_PLATFORM

for library in pipe device line; do
  rm -f "$folder/AircraftLibrary.Ext"
  case $library in
    pipe) mkfifo "$folder/AircraftLibrary.Ext" ;;
    device) ln -s /dev/zero "$folder/AircraftLibrary.Ext" ;;
    line) truncate -s 1G "$folder/AircraftLibrary.Ext" ;;
  esac
  export library
  xvfb-run -a -s "-screen 0 1024x768x24" bash -euo pipefail -c '
    fail() { echo "FAIL ($library): $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
    "$folder/Tavrol" & pid=$!
    if [ "$library" != line ]; then
      timeout 30 xdotool search --sync --onlyvisible --name "^File Error$" >/dev/null ||
        fail "no read-failure box"
      xdotool key Return
    fi
    timeout 30 xdotool search --sync --onlyvisible --name "^Tavrol 1.10" >/dev/null ||
      fail "no main window"
    peak=$(awk "/^VmHWM:/ { print \$2 }" "/proc/$pid/status")
    [ "$peak" -lt 400000 ] || fail "start-up took $peak kB"
    kill "$pid"
  '
done
echo "Tavrol started with every library that is no file"
