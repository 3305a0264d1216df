#!/usr/bin/env bash
# Installs the Debian packages a command needs, when missing.
# Usage: scripts/install-deps.sh [run|screenshot|test]   (default: test, which needs all)
#   run         building and starting Tavrol and Vestrin; fonts-liberation2 holds
#               the face the forms are drawn in
#   screenshot  that, and a virtual X server, its driver and its screenshots
#   test        that, and GoogleTest and the X tools the tests use
set -euo pipefail
cd "$(dirname "$0")/.."
# A build folder configured earlier keeps its generator; a new one is built with Ninja.
if grep -qsx 'CMAKE_GENERATOR:INTERNAL=Unix Makefiles' build/CMakeCache.txt; then
  build_tool=make
else
  build_tool=ninja-build
fi
packages=(cmake g++ "$build_tool" qt6-base-dev fonts-liberation2)
case ${1:-test} in
  run) ;;
  screenshot) packages+=(xvfb xauth imagemagick xdotool) ;;
  test) packages+=(xvfb xauth imagemagick xdotool libgtest-dev googletest x11-apps) ;;
  *) echo "usage: $0 [run|screenshot|test]" >&2; exit 2 ;;
esac

# One query for all: a package never installed is left out of its output.
installed=" $(dpkg-query -W -f='${Package}:${db:Status-Abbrev} ' "${packages[@]}" 2>/dev/null || true)"
missing=()
for p in "${packages[@]}"; do
  [[ $installed == *" $p:ii "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install="apt-get update && apt-get install --no-install-recommends ${missing[*]}"
refuse() {
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "$1; as root, run:" >&2
  echo "  $install" >&2
  exit 1
}
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || refuse "Installing them needs root, and there is no sudo"
  sudo=(sudo)
fi
echo "Installing the missing Debian packages: ${missing[*]}" >&2
"${sudo[@]}" apt-get update || refuse "apt-get update failed"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" ||
  refuse "apt-get install failed"
