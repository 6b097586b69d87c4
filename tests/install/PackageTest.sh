#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it: its name, version and run-time
# dependencies, exactly the listed files (nothing of the build tree) with root as owner, and lintian
# without errors, without warnings and without the tags named below.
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
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libcanberra0 libstdc++6; do
  grep -qxF "$library" <<<"$names" || fail "Depends lacks $library: $depends"
done

dpkg-deb --contents "$deb" >"$work/contents"
diff -u "$expected" <(grep -v '^d' "$work/contents" | awk '{print $6}' | sed 's|^\./||' | LC_ALL=C sort) ||
  fail "the package's files differ from $expected"
awk '$2 != "root/root" {print; bad=1} END {exit bad}' "$work/contents" || fail "files not owned by root"

# Errors and warnings fail. The one tag accepted is the font files' TrueType content under the names
# the program looks them up by, which do not end in ".ttf": the package's own override accepts it and
# says why (usr/share/lintian/overrides/tellarc). No other tag may be overridden, and an override that
# lintian does not use fails too. Documentation, the notices of the fonts and the coastlines among it,
# must lie in /usr/share/doc/tellarc/, which lintian reports only among its informational tags (-I).
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/lintian/overrides/tellarc >"$work/overrides" ||
  fail "no lintian overrides in the package"
grep -vE '^(#.*)?$' "$work/overrides" | grep -vE '^tellarc: truetype-font-wrong-filename ' &&
  fail "the package overrides a lintian tag other than truetype-font-wrong-filename"
lintian --fail-on error,warning -I "$deb" 2>&1 | grep -v 'running with root privileges' >"$work/lintian"
status=${PIPESTATUS[0]}
cat "$work/lintian"
[ "$status" -eq 0 ] || fail "lintian"
grep -E '^.: tellarc: (package-contains-documentation-outside-usr-share-doc|unused-override|mismatched-override) ' \
  "$work/lintian" && fail "lintian: documentation outside /usr/share/doc, or an override not used"
echo "PASS: $(basename "$deb")"
