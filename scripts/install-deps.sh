#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshots need, when missing:
# fonts-liberation2 holds the face the forms are drawn in.
set -euo pipefail
packages=(cmake g++ make qt6-base-dev libgtest-dev googletest xvfb xauth x11-apps imagemagick xdotool fonts-liberation2)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
