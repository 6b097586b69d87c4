#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it: its name, version and run-time
# dependencies, exactly the listed files (nothing of the build tree) with root as owner, and lintian
# without errors and without warnings but the one explained below.
#
#   PackageTest.sh BUILD_FOLDER EXPECTED_FILES VERSION
set -uo pipefail

build=$1
expected=$2
version=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$work/tellarc_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work")"

[ "$(dpkg-deb -f "$deb" Package)" = tellarc ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libstdc++6; do
  grep -qxF "$library" <<<"$names" || fail "Depends lacks $library: $depends"
done

dpkg-deb --contents "$deb" >"$work/contents"
diff -u "$expected" <(grep -v '^d' "$work/contents" | awk '{print $6}' | sed 's|^\./||' | LC_ALL=C sort) ||
  fail "the package's files differ from $expected"
awk '$2 != "root/root" {print; bad=1} END {exit bad}' "$work/contents" || fail "files not owned by root"

# The one warning kept: the two font files are TrueType under the names the program looks for, which do
# not end in ".ttf".
lintian --fail-on error,warning --suppress-tags truetype-font-wrong-filename "$deb" 2>&1 |
  grep -v 'running with root privileges' >"$work/lintian"
status=${PIPESTATUS[0]}
cat "$work/lintian"
[ "$status" -eq 0 ] || fail "lintian"
echo "PASS: $(basename "$deb")"
