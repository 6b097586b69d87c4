#!/usr/bin/env bash
# The installed program under a private X server, started the way the desktop's menu starts it: by its
# name on the PATH, with a home and XDG folders of its own, as a user who cannot write the program's
# folder. Its main window comes up, F1 finds the help, and Yes to the save question on leaving writes
# the status file into the user's data folder; the next start reads it from there. A portable copy (the
# program with its files in one folder the user can write) keeps the status file beside itself.
#
#   InstalledWindowTest.sh DESTDIR X_SESSION
set -uo pipefail

dest=$1
x_session=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

base=$(mktemp -d)
cleanup() {
  chmod -R u+w "$dest/usr/bin" 2>/dev/null
  rm -rf "$base"
}
trap cleanup EXIT
chmod 755 "$base"
# As root the program runs as the user nobody, who must reach the installed tree wherever the build
# lies (a home folder may be private): a copy of it in the test's own folder is used.
if [ "$(id -u)" -eq 0 ]; then
  cp -a "$dest" "$base/dest" || fail "cannot copy the installed tree"
  dest=$base/dest
fi
export HOME=$base/home XDG_DATA_HOME=$base/home/.local/share XDG_CONFIG_HOME=$base/home/.config
export XDG_CACHE_HOME=$base/home/.cache PATH=$dest/usr/bin:$PATH
data=$XDG_DATA_HOME/Tellarc
mkdir -p "$HOME" "$base/portable" "$base/run"
chmod 700 "$base/run"

exec_line=$(sed -n 's/^Exec=//p' "$dest"/usr/share/applications/*.desktop)
installed=$(command -v "$exec_line") || fail "the desktop entry's command '$exec_line' is not on the PATH"
[ "$installed" = "$dest/usr/bin/tellarc" ] || fail "the desktop entry starts $installed"

# The program runs as a user who cannot write the installed program's folder: as root, the user nobody
# (root writes every folder); as anyone else, the user himself with the folder made read-only.
cp "$installed" "$dest"/usr/share/tellarc/* "$base/portable/"
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$HOME" "$base/portable" "$base/run"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
else
  chmod a-w "$dest/usr/bin"
  as_user=()
fi
# run PROGRAM: one session under a private X server: the main window, F1's help window, then Alt+F4
# and Yes (Enter) to the save question; the program ends with exit code 0.
run() {
  cat >"$base/start" <<START
#!/bin/sh
export XDG_RUNTIME_DIR=$base/run
exec ${as_user[*]} "$1"
START
  chmod 755 "$base/start"
  (
    source "$x_session"
    xs_start "$base/start"
    "$base/start" >"$work/app.log" 2>&1 &
    app_pid=$!
    main=$(find_main)
    [ -n "$main" ] || fail "no main window"
    main_alone || fail "the splash did not close by itself"
    [ -n "$(window_by_key "$main" F1 '^Tellarc Help$')" ] || fail "F1 opened no help window"
    question=$(ask_to_close "$main")
    [ -n "$question" ] || fail "closing asked no question"
    xdotool windowactivate --sync "$question" 2>/dev/null
    xdotool key Return
    ended || fail "the program did not end with exit code 0 after Yes"
  ) || fail "the session of $1"
}

# A status file with settings other than the first start's (angle format 0) and one fix.
seed() {
  printf '1 1 0 0 1 0 0 0 0 1 1 0 0 0 \r\n1\r\nWAW/PL 52.229676N 21.012229E\r\n' >"$1"
  [ "$(id -u)" -eq 0 ] && chown 65534:65534 "$1"
  return 0
}
# kept FILE: the seeded status came back, read at the start and written again on leaving.
kept() {
  [ -f "$1" ] || fail "no status file $1"
  head -n1 "$1" | grep -q '^1 1 0 0 1 0 0 0 0 1 1 0 0 0 ' || fail "settings not read back from $1: $(head -n1 "$1")"
  grep -q '^WAW/PL 52.229676N 21.012229E' "$1" || fail "the fix was not read back from $1"
}

# Installed, first start: no data folder yet; Yes makes it and writes the status there.
run "$installed"
[ -f "$data/tellarc.inf" ] || fail "Yes wrote no status file into $data"
[ -e "$dest/usr/bin/tellarc.inf" ] && fail "the status file was written beside the installed program"
# The next start reads it from there.
seed "$data/tellarc.inf"
run "$installed"
kept "$data/tellarc.inf"

# The portable copy keeps the status beside itself and leaves the data folder alone.
rm -rf "$data"
seed "$base/portable/tellarc.inf"
run "$base/portable/tellarc"
kept "$base/portable/tellarc.inf"
[ -e "$data" ] && fail "the portable copy used the data folder"
echo "PASS"
