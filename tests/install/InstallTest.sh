#!/usr/bin/env bash
# Installs the build into DESTDIR with the prefix /usr, the way a package does, and checks the result:
# exactly the listed files, a valid desktop entry and AppStream metadata, no path into the build tree in
# the program, and the installed program's command line (--help and --version answer and end with exit
# code 0, also while Tellarc runs; anything else is refused with exit code 2).
#
#   InstallTest.sh BUILD_FOLDER DESTDIR EXPECTED_FILES VERSION
set -uo pipefail

build=$1
dest=$2
expected=$3
version=$4
program=$dest/usr/bin/tellarc

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$dest"
DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"

diff -u "$expected" <(cd "$dest" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) ||
  fail "the installed files differ from $expected"

desktop-file-validate "$dest"/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$dest"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"

# The program finds its files from where it lies, not through a path baked in at build time.
readelf -d "$program" | grep -E 'RPATH|RUNPATH' && fail "the installed program carries a library path"
grep -qaF "$(cd "$build" && pwd -P)" "$program" && fail "the installed program names the build folder"

work=$(mktemp -d)
holder=""
cleanup() {
  [ -n "$holder" ] && { kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null; }
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_CACHE_HOME=$work/home/cache QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

# check EXPECTED_CODE OUTPUT_PATTERN ARGUMENT...: the exit code, and a line of standard output (0) or of
# standard error (2) that matches the pattern.
check() {
  local code=$1 pattern=$2
  shift 2
  "$program" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$code" ] || fail "tellarc $* ended with $got, not $code"
  local stream=$work/out
  [ "$code" -ne 0 ] && stream=$work/err
  grep -qE "$pattern" "$stream" || fail "tellarc $*: no line matching '$pattern' in: $(cat "$stream")"
  if [ "$code" -eq 0 ]; then [ -s "$work/err" ] && fail "tellarc $* wrote to standard error: $(cat "$work/err")"
  else [ -s "$work/out" ] && fail "tellarc $* wrote to standard output: $(cat "$work/out")"; fi
  return 0
}
run_checks() {
  check 0 "^Tellarc $version\$" --version
  check 0 "^Tellarc $version\$" -v
  check 0 '^Usage: tellarc \[options\]$' --help
  check 0 '^  -v, --version' -h
  check 0 '^Tellarc ' -platform offscreen --version
  check 2 "^tellarc: Unknown option 'frobnicate'\.$" --frobnicate
  check 2 "^tellarc: Unknown option 'x'\.$" -x
  check 2 "^tellarc: unexpected argument 'route\.fix'" route.fix
  check 2 "^Try 'tellarc --help' for more information\.$" --frobnicate
  check 2 "^tellarc: Missing value after '-style'\.$" -style
}
run_checks

# While an instance runs, the answers are the same, and a second plain start ends at once with code 0.
"$program" >"$work/holder.log" 2>&1 &
holder=$!
for _ in $(seq 300); do [ -e "$XDG_RUNTIME_DIR/tellarc.lock" ] && break; sleep 0.1; done
[ -e "$XDG_RUNTIME_DIR/tellarc.lock" ] || fail "the installed program did not start: $(cat "$work/holder.log")"
run_checks
timeout 20 "$program" || fail "a second start did not end with exit code 0"
kill -0 "$holder" || fail "the first instance ended"
echo "PASS"
