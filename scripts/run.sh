#!/usr/bin/env bash
# Sets up a fresh machine, builds and starts Tavrol.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# A configured build folder configures itself again when a CMake file changes.
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target Tavrol Vestrin Korvel tolmec3
exec build/bin/Tavrol
