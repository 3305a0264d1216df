#!/usr/bin/env bash
# Configures the build folder: a new one with Ninja, whose build with nothing
# to do takes a tenth of a second; one configured earlier keeps its generator,
# which CMake cannot change.
# Usage: scripts/configure.sh [cmake options]
set -euo pipefail
cd "$(dirname "$0")/.."
generator=()
[ -f build/CMakeCache.txt ] || generator=(-G Ninja)
exec cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
