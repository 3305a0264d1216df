#!/usr/bin/env bash
# Starts Tavrol under a virtual X server and saves a screenshot of the screen.
# Usage: scripts/screenshot.sh [output.png] [seconds to wait]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/tavrol.png}
wait=${2:-3}
[ -x build/bin/Tavrol ] || { cmake -S . -B build && cmake --build build -j"$(nproc)" --target Tavrol; }
# Without an external library file the program starts with its "Cannot find"
# box; give the screenshot an empty library instead.
[ -f build/bin/AircraftLibrary.Ext ] || printf 'Format1\r\n' > build/bin/AircraftLibrary.Ext
xvfb-run -a -s "-screen 0 1024x768x24" bash -c "
  build/bin/Tavrol & pid=\$!
  sleep $wait
  import -window root '$out'
  kill \$pid
"
echo "$out"
