#!/usr/bin/env bash
# Starts Tavrol under a virtual X server and saves a screenshot of the screen.
# Usage: scripts/screenshot.sh [output.png] [seconds to wait] [tab 1-4]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/tavrol.png}
wait=${2:-3}
tab=${3:-1}
[[ $tab =~ ^[1-4]$ ]] || { echo "tab must be 1 to 4" >&2; exit 2; }
./scripts/install-deps.sh screenshot
if [ ! -x build/bin/Tavrol ]; then
  [ -f build/CMakeCache.txt ] || ./scripts/configure.sh -DTAVROL_TESTS=OFF
  cmake --build build -j"$(nproc)" --target Tavrol
fi
# Without an external library file the program starts with its "Cannot find"
# box: the screenshot gets an empty library, which goes again at the end unless
# something else has written it meanwhile. A library that is there stays as it is.
library=build/bin/AircraftLibrary.Ext
made=
trap '[ -n "$made" ] && cmp -s "$library" <(printf "Format1\r\n") && rm -f "$library"' EXIT
if [ ! -e "$library" ] && [ ! -L "$library" ]; then
  (set -o noclobber; printf 'Format1\r\n' > "$library") && made=1
fi
# A click on the first tab gives the tab strip the focus; each Right arrow
# then moves one tab on, whatever the tabs' widths.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c "
  build/bin/Tavrol & pid=\$!
  sleep $wait
  if [ $tab -gt 1 ]; then
    win=\$(xdotool search --name '^Tavrol ' | head -1)
    xdotool mousemove --window \$win 10 10 click 1
    for _ in \$(seq 2 $tab); do xdotool key Right; done
    sleep 1
  fi
  import -window root '$out'; status=\$?
  kill \$pid
  exit \$status
"
echo "$out"
