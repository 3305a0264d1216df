#!/usr/bin/env bash
# Sets up a fresh machine, builds and starts Tavrol.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh run
# A configured build folder configures itself again when a CMake file changes.
# A new one leaves out the tests, which need GoogleTest.
[ -f build/CMakeCache.txt ] || ./scripts/configure.sh -DTAVROL_TESTS=OFF
cmake --build build -j"$(nproc)" --target Tavrol Vestrin Korvel tolmec3
exec build/bin/Tavrol
