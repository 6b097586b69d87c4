#!/usr/bin/env bash
# The installed program under a private X server, started the way the desktop's menu starts it: by its
# name on the PATH, with a home and XDG folders of its own. Its windows come up, F1 finds the help, and
# leaving with Yes ends it with exit code 0.
#
#   InstalledWindowTest.sh DESTDIR REAL_WINDOW_TEST
set -uo pipefail

dest=$1
real_window_test=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
export XDG_CACHE_HOME=$work/home/.cache PATH=$dest/usr/bin:$PATH
mkdir -p "$HOME"

exec_line=$(sed -n 's/^Exec=//p' "$dest"/usr/share/applications/*.desktop)
program=$(command -v "$exec_line") || fail "the desktop entry's command '$exec_line' is not on the PATH"
[ "$program" = "$dest/usr/bin/tellarc" ] || fail "the desktop entry starts $program"

bash "$real_window_test" "$program" yes || fail "the installed program's windows"
echo "PASS"
