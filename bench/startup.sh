#!/usr/bin/env bash
# Start-up time and memory: from the process start to the main window mapped, and the resident memory
# once it has settled with no status file, for the built program and for a bare Qt 6 window, taking
# turns under a private X server without a window manager; prints the medians and their ratios (the
# targets: at most 1.75 times the bare window's time, at most 1.4 times its memory). A second program
# folder, such as an earlier build's bin/, is timed in the same turns beside them.
#
#   bench/startup.sh [BUILD] [RUNS] [OTHER_BIN]   (BUILD: the plain build folder, "build" by default;
#                                                 RUNS: 21; OTHER_BIN: a folder like BUILD/bin)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-21}
other=${3:-}
bin=$build/bin

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The program in a folder of its own with the files beside it, as installed, and no status file.
place() {
  mkdir "$2"
  cp "$1/tellarc" "$1"/*.FON "$1"/tlc_*.wav "$1/tellarc.HLP" "$2/"
}
place "$bin" "$work/prog"
programs=("Tellarc" "$work/prog/tellarc" "Bare Qt window" "$bin/BareWindow")
if [ -n "$other" ]; then
  place "$other" "$work/other"
  programs+=("Tellarc" "$work/other/tellarc")
fi

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$bin/StartupTimer" "$runs" "${programs[@]}" >"$work/times" 2>/dev/null
read -r program program_kb _ < <(sed -n 1p "$work/times")
read -r bare bare_kb _ < <(sed -n 2p "$work/times")
line() { # LABEL MS KB
  awk -v l="$1" -v p="$2" -v k="$3" -v b="$bare" -v bk="$bare_kb" \
    'BEGIN { printf "%-30s %7.1f ms  %5.2f x   %6.1f MB  %5.2f x\n", l, p, p / b, k / 1024, k / bk }'
}
echo "median of $runs starts          to map     ratio   resident    ratio"
line "Tellarc" "$program" "$program_kb"
line "bare Qt window" "$bare" "$bare_kb"
if [ -n "$other" ]; then
  read -r earlier earlier_kb _ < <(sed -n 3p "$work/times")
  line "Tellarc of $other" "$earlier" "$earlier_kb"
fi
echo "targets: at most 1.75 x the bare window's time to map, at most 1.4 x its resident memory"
