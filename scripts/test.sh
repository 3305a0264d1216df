#!/usr/bin/env bash
# Sets up a fresh machine, builds with all cores and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh test
./scripts/configure.sh -DTAVROL_TESTS=ON
cmake --build build -j"$(nproc)"
log=build/Testing/Temporary/LastTest.log
rm -f "$log"
status=0
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)" || status=$?
# CTest tells only that a test was skipped; the reason GoogleTest gave stands
# in CTest's log, between "<file>:<line>: Skipped" and "[  SKIPPED ]", with
# the trace of a skip inside a SCOPED_TRACE after it, which is no reason.
if [ -f "$log" ]; then
  awk '
    /^[0-9]+\/[0-9]+ Test: / { name = substr($0, index($0, ": ") + 2); why = ""; inside = 0; next }
    inside && (/^\[  SKIPPED \]/ || /^<end of output>$/ || /^Google Test trace:$/) { inside = 0 }
    inside { why = why (why == "" ? "" : " ") $0; next }
    /: Skipped$/ { inside = 1; next }
    /^Skip regular expression found in output/ {
      if (!heading++) print "\nWhy tests were skipped:"
      print "  " name ": " (why == "" ? "no reason given" : why)
    }' "$log"
fi
exit "$status"
