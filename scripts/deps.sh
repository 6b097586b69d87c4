#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tellarc need, when they are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libgeographiclib-dev
  libexpat1-dev libfontconfig-dev libcanberra-dev libasound2-dev gpsbabel
  python3 python3-fonttools python3-munkres fonts-dejavu-core
  xvfb xdotool openbox x11-utils libxcb1-dev imagemagick
  dpkg-dev file lintian desktop-file-utils appstream
  locales
  clang-14 libclang-rt-14-dev clang-format git
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
