#!/usr/bin/env bash
# Builds the Debian package of Tellarc: build/package/tellarc_<version>_<arch>.deb.
#
#   scripts/package.sh [BUILD_FOLDER]
#
# The folder (default: build) is configured as a plain release build when it is not one already.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=${1:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "${TELLARC_JOBS:-$(nproc)}"
(cd "$build" && cpack -G DEB)
ls "$build"/package/*.deb
