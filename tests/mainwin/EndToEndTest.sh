#!/usr/bin/env bash
# A whole session as a user has it, driven from outside the program by real key events under a private
# X server with a window manager. The program runs from a folder of its own, without a status file:
# four fixes are appended through the fix input dialog (degrees, minutes and seconds; the infix form;
# the degree sign typed with Ctrl+D; decimal degrees), the nine operations run from their buttons'
# accelerators (the first name completed with the blank key), the offered fix appended, the log
# stepped through, the distance unit and the angle format switched, the list sorted, a fix deleted and
# undeleted, a fix file written and opened again with "add", and the program left with Yes to the
# save question.
# The status file is then checked line by line; a second run must bring everything back, which leaving
# it again with Yes shows: the second status file is the first, byte for byte.
#
#   EndToEndTest.sh PROGRAM
#
# With E2E_SHOTS set to a folder, a picture of the screen is left there when the session fails.
#
# Every wait is for a window by its title, or for a window to go, with a time limit.
set -uo pipefail

source "$(dirname "$0")/XSession.sh"
started=$(date +%s)
xs_start "$1"
export HOME="$work/home"
mkdir "$HOME" "$work/files"
status=$(dirname "$program")/tellarc.inf

fail() {
  echo "FAIL: $*" >&2
  [ -n "${E2E_SHOTS:-}" ] && import -window root "$E2E_SHOTS/fail.png" 2>/dev/null
  [ -s "$work/app.log" ] && { echo "--- program output:" >&2; tail -n 40 "$work/app.log" >&2; }
  [ -f "$status" ] && { echo "--- status file:" >&2; cat -A "$status" >&2; }
  exit 1
}
window() { # title pattern; the first visible window of the program with that title, or failure
  local w
  w=$(find_window "$1")
  [ -n "$w" ] && echo "$w"
}

on() { # window id; gives it the keyboard
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null
}
# Keys for a window: on it first, so that no key goes astray while the focus moves.
keys() { local w=$1; shift; on "$w"; xdotool key --clearmodifiers --delay 30 "$@"; }
typed() { local w=$1; shift; on "$w"; xdotool type --clearmodifiers --delay 20 -- "$*"; }

start_program() {
  "$program" >>"$work/app.log" 2>&1 &
  app_pid=$!
  main=$(find_main)
  [ -n "$main" ] || fail "no main window titled Tellarc"
  # The splash goes by itself; then the main window is alone.
  main_alone || fail "the splash did not close by itself"
}

# Alt and a menu's letter, until the menu is up: one window more of the program.
open_menu() { # menu letter
  local before
  before=$(visible_count)
  for _ in 1 2 3; do
    keys "$main" "alt+$1"
    for _ in $(seq 50); do [ "$(visible_count)" -gt "$before" ] && return 0; sleep 0.1; done
  done
  fail "Alt+$1 opened no menu"
}

# A menu command that opens no window: the menu, the item's keys, and the wait until the menus are
# gone again.
menu_command() { # menu letter, item keys...
  local letter=$1 before
  shift
  before=$(visible_count)
  open_menu "$letter"
  xdotool key --delay 100 "$@"
  for _ in $(seq 100); do [ "$(visible_count)" -eq "$before" ] && return 0; sleep 0.1; done
  fail "the menu of Alt+$letter stayed open after $*"
}

# A menu item that opens a window: waits for the window titled as the pattern says, prints its id.
menu_to_window() { # menu letter, item letter, title pattern
  open_menu "$1"
  xdotool key "$2"
  window "$3"
}

# A fix through the fix input dialog: Name, Tab, latitude, Tab, longitude, Enter. The latitude and
# longitude are lists of xdotool key names and words to type, so that Ctrl+D can stand among them.
append_fix() { # name, latitude..., "--", longitude...
  local name=$1 dialog
  shift
  dialog=$(menu_to_window d a '^ Append Fix$') || fail "\"&Append Fix\" opened no dialog"
  typed "$dialog" "$name"
  keys "$dialog" Tab
  while [ "$1" != -- ]; do enter_part "$dialog" "$1"; shift; done
  shift
  keys "$dialog" Tab
  for part in "$@"; do enter_part "$dialog" "$part"; done
  keys "$dialog" Return
  gone "$dialog" '^ Append Fix$' || fail "the fix $name was refused"
}
enter_part() { # window, a key name in angle brackets (<ctrl+d>) or a text to type
  case $2 in
    \<*\>) keys "$1" "${2:1:${#2}-2}" ;;
    *) typed "$1" "$2" ;;
  esac
}

# An operation from its button's accelerator: Alt and the letter, then the fields of the operation
# input panel in order, Tab between them, Enter at the end. A field given as "=" keeps the text the
# panel remembered from the last confirmed use of the same question; "<escape>" first empties one.
operation() { # letter, caption, fields...
  local letter=$1 caption=$2 panel="" first=1
  shift 2
  for _ in 1 2 3; do
    keys "$main" "alt+$letter"
    panel=$(window "^ $caption\$") && break
  done
  [ -n "$panel" ] || fail "Alt+$letter opened no panel \"$caption\""
  for field in "$@"; do
    [ $first -eq 1 ] || keys "$panel" Tab
    first=0
    [ "$field" = "=" ] && continue
    for part in $field; do enter_part "$panel" "$part"; done
  done
  keys "$panel" Return
  gone "$panel" "^ $caption\$" || fail "the panel \"$caption\" refused its operands"
  # An operation that failed shows its error box; none may.
  sleep 0.2
  [ "$(visible_count)" -eq 1 ] || fail "the operation \"$caption\" showed a box"
}

question_answer() { # key; answers the question box (" Tellarc") that is up
  local q
  q=$(window '^ Tellarc$') || fail "no question was asked"
  keys "$q" "$1"
  gone "$q" '^ Tellarc$' || fail "the question stayed"
}

file_dialog() { # menu item letter, title, path; types the path into the fix-file dialog
  local d
  d=$(menu_to_window f "$1" "^$2\$") || fail "no dialog \"$2\""
  sleep 0.3
  keys "$d" ctrl+a
  typed "$d" "$3"
  keys "$d" Return
  gone "$d" "^$2\$" || fail "the dialog \"$2\" stayed"
}

leave_with_yes() {
  local q
  q=$(menu_to_window f x '^ Tellarc$') || fail "E&xit asked no question"
  keys "$q" Return
  gone "$q" '^ Tellarc$' || fail "the question stayed"
  ended || fail "the program did not end with exit code 0 after Yes"
}

# --- The first run: no status file.
[ -e "$status" ] && fail "a status file before the first run"
start_program

append_fix WAW/PL "52" "<ctrl+d>" "13'47\"N" -- "21\\00'44\"E"
append_fix BER/DE "52N3112" -- "13E2418"
append_fix PRG/CZ "50.0875N" -- "14.421389E"
append_fix KRK/PL "50\\03'53\"N" -- "19E5642"

# The nine operations from their buttons' accelerators. The first name is completed with the blank
# key; Midpoint and Azimuth keep the two fixes the distance was asked for, Project the arc and fix of
# "Arc - Fix".
operation x "Distance from Fix to Fix" "WA <space>" "BER/DE"
operation n "Accumulated distance" "PRG/CZ"
operation m "Midpoint between Fixes" = =
operation z "Azimuth from Fix to Fix" = =
operation r "Distance from Arc to Fix" "WAW/PL" "BER/DE" "KRK/PL"
operation p "Projection of Fix on Arc" = = =
operation c "Distance between two Arcs" "WAW/PL" "BER/DE" "PRG/CZ" "KRK/PL"
operation i "Intersection of two Arcs" "<Escape> WAW/PL" "<Escape> PRG/CZ" "<Escape> BER/DE" "<Escape> KRK/PL"
operation a "Fix at Distance and Azimuth" "WAW/PL" "100" "45"

# The position of "Fix At" is offered to the next fix: appended as it comes.
dialog=$(menu_to_window d a '^ Append Fix$') || fail "\"&Append Fix\" opened no dialog"
keys "$dialog" Return
gone "$dialog" '^ Append Fix$' || fail "the offered fix was refused"

# Back through the log and forward again: the arrows step the record on display.
keys "$main" Left Left Left Right

# Nautical miles and degrees with decimals.
menu_command o u n
menu_command o a d

# Sort by name. The first fix is selected; Shift+Delete deletes it without a question and Shift+Insert
# takes it back.
menu_command s n
keys "$main" Home shift+Delete shift+Insert

# The fixes into a fix file, and read back after them: "add" is No to clearing the database.
file_dialog w "Write Fix File" "$work/files/four.fix"
[ -s "$work/files/four.fix" ] || fail "no fix file written"
file_dialog o "Open Fix File" "$work/files/four.fix"
question_answer n

leave_with_yes

# --- The status file, line by line.
[ -f "$status" ] || fail "Yes wrote no status file"
# The settings as switched (angle format 0, nautical miles); the five fixes sorted by name, and the
# same five read back after them; the nine records, in the units and formats of when they were made.
expected=$(printf '%s\r\n' \
  '1 1 0 0 1 2 0 0 0 1 1 0 0 0 ' \
  '10' \
  'BER/DE 52.520000N 13.405000E' \
  'FIXAT/NEW 52.860297N 22.061609E' \
  'KRK/PL 50.064722N 19.945000E' \
  'PRG/CZ 50.087500N 14.421389E' \
  'WAW/PL 52.229722N 21.012222E' \
  'BER/DE 52.520000N 13.405000E' \
  'FIXAT/NEW 52.860297N 22.061609E' \
  'KRK/PL 50.064722N 19.945000E' \
  'PRG/CZ 50.087500N 14.421389E' \
  'WAW/PL 52.229722N 21.012222E' \
  'Distance from WAW/PL to BER/DE' '' '(S) 519.057 km' \
  'Accumulated distance from WAW/PL' 'to PRG/CZ' '(S) 798.902 km' \
  'Midpoint from WAW/PL to BER/DE' '' '52\26'"'"'09"N 17\13'"'"'16"E' \
  'Azimuth from WAW/PL to BER/DE' '' '(S) -83.431\' \
  'Distance from WAW/PL-BER/DE' 'to KRK/PL' 'Distance (Circ) 247.551 (Arc) 247.551 km *' \
  'Projection of KRK/PL' 'on WAW/PL-BER/DE' '52\16'"'"'39"N 20\18'"'"'25"E *' \
  'Distance from WAW/PL-BER/DE' 'to PRG/CZ-KRK/PL' '247.551 km' \
  'Intersection of WAW/PL-PRG/CZ' 'and BER/DE-KRK/PL' '51\06'"'"'43"N 17\21'"'"'23"E **' \
  'Fix at distance 100.000 km' 'and azimuth 45.000\ from WAW/PL' '52\51'"'"'37"N 22\03'"'"'42"E'
  printf x)
expected=${expected%x}
actual=$(cat "$status"; printf x)
actual=${actual%x}
if [ "$actual" != "$expected" ]; then
  diff <(printf '%s' "$expected" | cat -A) <(printf '%s' "$actual" | cat -A) >&2
  fail "the status file differs from the session's"
fi
cp "$status" "$work/first.inf"

# --- The second run brings it all back: leaving again with Yes writes the same file.
start_program
leave_with_yes
cmp "$work/first.inf" "$status" || fail "the second run did not bring the session back"

echo "PASS: end to end in $(($(date +%s) - started)) s"
