#!/usr/bin/env bash
# Building the program's target alone (as scripts/start.sh does, with --target tellarc) must give a
# program folder with every file the program uses there. The check reads the build's own dependency
# graph (ninja -t graph tellarc: everything that building tellarc makes, order-only dependencies
# included) and needs that every one of these files is made on the way:
#   - every file that the whole build has placed beside the program, but the executables and the
#     status file that a run writes there;
#   - every file that the installed program finds in its share/tellarc/ folder (EXPECTED_FILES, the
#     install's file list), which must also lie beside the built program;
#   - each further file given, such as the picture that the windows carry as a resource.
#
#   ProgramFolderTest.sh BUILD_FOLDER PROGRAM_FOLDER EXPECTED_FILES [FILE...]
set -uo pipefail

build=$(cd "$1" && pwd -P)
folder=$(cd "$2" && pwd -P)
expected=$3
shift 3

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The nodes of the graph, as absolute paths (ninja names the files in the build folder relative to it).
(cd "$build" && ninja -t graph tellarc) >"$work/graph" || fail "ninja -t graph tellarc"
grep -o 'label="[^"]*"' "$work/graph" | sed 's/^label="//; s/"$//' |
  awk -v build="$build" '{ print (substr($0, 1, 1) == "/" ? $0 : build "/" $0) }' | LC_ALL=C sort -u >"$work/made"
grep -qxF "$folder/tellarc" "$work/made" || fail "the graph of tellarc does not hold $folder/tellarc"

: >"$work/needed"
for file in "$folder"/*; do
  name=$(basename "$file")
  [ -f "$file" ] && [ ! -x "$file" ] || continue
  case $name in tellarc.inf | tellarc.inf.*) continue ;; esac
  echo "$file" >>"$work/needed"
done
while read -r path; do
  case $path in usr/share/tellarc/*) ;; *) continue ;; esac
  name=${path#usr/share/tellarc/}
  [ -f "$folder/$name" ] || fail "$name, installed beside the program, is not in $folder"
  echo "$folder/$name" >>"$work/needed"
done <"$expected"
for file in "$@"; do realpath -m "$file" >>"$work/needed"; done
LC_ALL=C sort -u -o "$work/needed" "$work/needed"
[ -s "$work/needed" ] || fail "no file to look for"

missing=$(LC_ALL=C comm -23 "$work/needed" "$work/made")
[ -z "$missing" ] || fail "building only the target tellarc does not make:"$'\n'"$missing"
echo "PASS: $(wc -l <"$work/needed") files made with tellarc"
