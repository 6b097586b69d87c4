#!/usr/bin/env bash
# Runs the built program under a private X server with a window manager and drives it from outside with
# real key events: the main window titled "Tellarc" appears with the program's icon; closing it asks
# whether to save the status; Cancel (Escape) keeps it open; "&About Tellarc" shows the about box, which a key closes; the help's
# first session types two fixes, shows their distance and writes them to a fix file; F1 opens the help
# window; closing again and answering ends the program with exit code 0, the help window still open.
#
#   RealWindowTest.sh PROGRAM ANSWER [SCREENSHOTS]
#
# ANSWER is "no" (the key N) or "yes" (Enter). The first close is Alt+F4 through the window manager, the
# second the menu: Alt+F, then X for "E&xit". With SCREENSHOTS, a folder, pictures of the main window,
# the question, the about box, the fix input dialog and the session are left there.
set -uo pipefail

program=$1
answer=$2
shots=${3:-}
case $answer in
  no) answer_key=n ;;
  yes) answer_key=Return ;;
  *) echo "answer must be yes or no" >&2; exit 2 ;;
esac

source "$(dirname "$0")/XSession.sh"
xs_start "$program"

shoot() { [ -n "$shots" ] && import -window root "$shots/$1.png"; }

"$program" >"$work/app.log" 2>&1 &
app_pid=$!

main=$(find_main)
[ -n "$main" ] || fail "no visible main window titled Tellarc"
sleep 0.3
shoot splash
# The splash closes by itself shortly after the main window is shown; then the main window is alone.
main_alone || fail "the splash did not close by itself"
xdotool windowactivate --sync "$main" || fail "cannot activate the main window"
shoot main
# The main window's frame, title bar included, is centred on the screen (1024 by 768).
near "$(frame_centre "$main")" "512 384" 1 || fail "main window not centred: frame centre $(frame_centre "$main")"
# The windows hand the window manager the program's icon for their title bars, in the build's sizes up to
# 64 pixels (a window manager may put a single picture of its own on a window that has none).
has_icon() {
  sizes=$(xprop -id "$1" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
  for size in 16 22 32 64; do
    [[ $sizes == *"Icon ($size x $size)"* ]] || return 1
  done
}
has_icon "$main" || fail "the main window has no icon"

# Alt+F4: the window manager asks the window to close; the question box (" Tellarc") appears.
question=$(ask_to_close "$main")
[ -n "$question" ] || fail "closing asked no question"
has_icon "$question" || fail "the question box has no icon"
sleep 0.3
shoot question
xdotool windowactivate --sync "$question" 2>/dev/null
xdotool key Escape
gone "$question" '^ Tellarc$' || fail "Escape did not close the question"
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || fail "Cancel ended the program"
xdotool search --all --onlyvisible --pid "$app_pid" --name '^Tellarc$' | grep -qx "$main" ||
  fail "Cancel closed the main window"

# Alt+H opens "&Help", A is "&About Tellarc": one more window of the program, until a key closes it.
xdotool windowactivate --sync "$main" || fail "cannot activate the main window again"
before=$(visible_count)
xdotool key --clearmodifiers alt+h
sleep 0.3
xdotool key a
for _ in $(seq 100); do [ "$(visible_count)" -gt "$before" ] && break; sleep 0.1; done
[ "$(visible_count)" -gt "$before" ] || fail "About showed no box"
sleep 0.3
shoot about
xdotool key Escape
for _ in $(seq 100); do [ "$(visible_count)" -eq "$before" ] && break; sleep 0.1; done
[ "$(visible_count)" -eq "$before" ] || fail "a key did not close the about box"

# The help's first session: Enter in the empty fix list opens the fix input dialog as " Append Fix"; a
# fix typed into its three fields and Enter puts it in the list; Shift+Enter adds a second, typed with
# "D" for the degree sign; "Fix - Fix" (Alt+X) with the two names completed shows their distance.
# "&Write Fix File" (Alt+F, W) then writes both to a file named in the save dialog; "&Open Fix File"
# reads it back after them.
type_fix() { # dialog window id, name, latitude, longitude
  xdotool windowactivate --sync "$1" 2>/dev/null
  xdotool type --delay 20 "$2"
  xdotool key Tab
  xdotool type --delay 20 "$3"
  xdotool key Tab
  xdotool type --delay 20 "$4"
  sleep 0.2
  shoot "fix-${2%%/*}"
  xdotool key Return
  gone "$1" '^ Append Fix$' || fail "Enter did not close the fix input dialog for $2"
}
menu_item() { # menu key, item key, title pattern of the window it opens; prints that window's id
  xdotool windowactivate --sync "$main" || fail "cannot activate the main window again"
  xdotool key --clearmodifiers "alt+$1"
  sleep 0.5
  xdotool key "$2"
  find_window "$3"
}
xdotool windowactivate --sync "$main" || fail "cannot activate the main window again"
xdotool key Return
dialog=$(find_window '^ Append Fix$')
[ -n "$dialog" ] || fail "Enter in the empty list opened no \" Append Fix\" dialog"
type_fix "$dialog" 'waw/pl' "52\\13'47\"N" "21\\00'44\"E"
xdotool windowactivate --sync "$main" || fail "cannot activate the main window again"
xdotool key shift+Return
dialog=$(find_window '^ Append Fix$')
[ -n "$dialog" ] || fail "Shift+Enter opened no \" Append Fix\" dialog"
type_fix "$dialog" 'BER/DE' "52D31'12\"N" "13D24'18\"E"
sleep 0.3
shoot session
# "Fix - Fix" by Alt+X: WAW completed with the blank, Tab, B completed, Enter; the log display, the top
# strip of the main window, shows the distance.
display_digest() { import -window "$main" -crop 463x70+0+20 +repage rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
before=$(display_digest)
xdotool windowactivate --sync "$main" || fail "cannot activate the main window again"
xdotool key --clearmodifiers alt+x
panel=$(find_window '^ Distance from Fix to Fix$')
[ -n "$panel" ] || fail "Alt+X opened no operation input panel"
xdotool windowactivate --sync "$panel" 2>/dev/null
sleep 0.3
xdotool type --delay 30 WAW
xdotool key space Tab
xdotool type --delay 30 B
xdotool key space
sleep 0.2
shoot panel
xdotool key Return
gone "$panel" '^ Distance from Fix to Fix$' || fail "Enter did not close the operation input panel"
for _ in $(seq 30); do [ "$(display_digest)" != "$before" ] && break; sleep 0.1; done
[ "$(display_digest)" != "$before" ] || fail "the distance was not shown"
shoot distance

file_dialog() { # menu item key, dialog title, file name typed into it
  local dialog
  dialog=$(menu_item f "$1" "^$2\$")
  [ -n "$dialog" ] || fail "no dialog \"$2\""
  xdotool windowactivate --sync "$dialog" 2>/dev/null
  sleep 0.3
  xdotool type --delay 10 "$3"
  xdotool key Return
  gone "$dialog" "^$2\$" || fail "the dialog \"$2\" did not close"
}
written() { # file, expected content; waits for the file to be written
  for _ in $(seq 50); do [ -s "$1" ] && break; sleep 0.1; done
  [ "$(cat "$1")" = "$2" ] || fail "$1 holds: $(cat -A "$1" 2>/dev/null)"
}
two=$(printf 'WAW/PL 52.229722N 21.012222E\r\nBER/DE 52.520000N 13.405000E\r\n')
file_dialog w 'Write Fix File' "$work/session.fix"
written "$work/session.fix" "$two"
# "&Open Fix File" of the same file into the database, answering No to the replace question, appends.
file_dialog o 'Open Fix File' "$work/session.fix"
question=$(find_window '^ Tellarc$')
[ -n "$question" ] || fail "opening into a non-empty database asked no question"
xdotool windowactivate --sync "$question" 2>/dev/null
xdotool key n
gone "$question" '^ Tellarc$' || fail "N did not answer the replace question"
file_dialog w 'Write Fix File' "$work/four.fix"
# (The shell drops the last line end of "$two", so its last CR stands before the added LF.)
written "$work/four.fix" "$(printf '%s\n%s' "$two" "$two")"

# F1 opens the help window; it stays open while the program ends.
xdotool windowactivate --sync "$main" || fail "cannot activate the main window again"
xdotool key F1
help=$(find_window '^Tellarc Help$')
[ -n "$help" ] || fail "F1 opened no help window"
sleep 0.3
shoot help
# The first time, it opens centred on the main window.
near "$(frame_centre "$help")" "$(frame_centre "$main")" 3 ||
  fail "help window not centred on the main window: $(frame_centre "$help") against $(frame_centre "$main")"

# The menu: Alt+F opens "&File", X is "E&xit".
xdotool windowactivate --sync "$main" || fail "cannot activate the main window again"
xdotool key --clearmodifiers alt+f
sleep 0.5
shoot filemenu
xdotool key x
question=$(find_window '^ Tellarc$')
[ -n "$question" ] || fail "E&xit asked no question"
xdotool windowactivate --sync "$question" 2>/dev/null
xdotool key "$answer_key"

ended || fail "the program did not end with exit code 0 after the answer"
echo "PASS: closed with $answer, exit code 0"
