#!/usr/bin/env bash
# Start-up time: from the process start to the main window mapped, for the built program and for a bare
# Qt 6 window, taking turns under a private X server without a window manager; prints both medians
# and their ratio (the target is at most 1.5).
#
#   bench/startup.sh [BUILD] [RUNS]      (BUILD: the plain build folder, "build" by default; RUNS: 21)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-21}
bin=$build/bin

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The program in a folder of its own with the files beside it, as installed, and no status file.
mkdir "$work/prog"
cp "$bin/tellarc" "$bin"/*.FON "$bin"/tlc_*.wav "$bin/tellarc.HLP" "$work/prog/"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$bin/StartupTimer" "$runs" "Tellarc" "$work/prog/tellarc" "Bare Qt window" "$bin/BareWindow" >"$work/times" 2>/dev/null
program=$(sed -n 1p "$work/times" | cut -d' ' -f1)
bare=$(sed -n 2p "$work/times" | cut -d' ' -f1)
echo "Tellarc to its main window: $program ms (median of $runs)"
echo "bare Qt window:             $bare ms"
awk -v p="$program" -v b="$bare" 'BEGIN { printf "ratio:                      %.2f (target at most 1.5)\n", p / b }'
