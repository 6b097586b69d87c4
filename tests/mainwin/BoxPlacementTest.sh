#!/usr/bin/env bash
# Runs the built program under a private X server with a window manager and checks where its boxes
# appear: each framed box, the question box, the fix input dialog and the operation input panel, must
# come up the first time exactly where it comes up the second time, frame and title bar included; the
# question box is centred across the main window. The first showing of a box is the one the program
# places before the window manager has told it the box's frame. The error box, borderless, gets no frame
# and comes up in the same place both times.
#
#   BoxPlacementTest.sh PROGRAM
#
# Prints each box's frame (left, top, width, height) and the frame extents at both showings.
set -uo pipefail

program=$1

source "$(dirname "$0")/XSession.sh"
xs_start "$program"
# A home of our own: the program may keep its status there, and nothing of the user's is touched.
export HOME="$work/home"
mkdir -p "$HOME"

"$program" >"$work/app.log" 2>&1 &
app_pid=$!

extents_of() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' | tr -d ' '; }
activate_main() { xdotool windowactivate --sync "$main" >/dev/null 2>&1 || fail "cannot activate the main window"; }
# The window manager may still be settling the box when it first becomes visible: its frame is read
# once two readings a little apart agree.
settled_rect() { # window id
  local before now
  before=$(frame_rect "$1")
  for _ in $(seq 20); do
    sleep 0.2
    now=$(frame_rect "$1")
    [ "$now" = "$before" ] && break
    before=$now
  done
  echo "$now"
}
# Escape until the window has gone (an input panel's first Escape may only empty its field).
close_by_escape() { # window id, title pattern
  for _ in 1 2 3; do
    xdotool windowactivate --sync "$1" >/dev/null 2>&1
    xdotool key Escape
    gone "$1" "$2" && return 0
  done
  fail "Escape did not close the window \"$2\""
}
# Opens a box twice with the same key in the main window and compares its frame at both showings.
twice() { # what, key, title pattern
  local box first second
  box=$(window_by_key "$main" "$2" "$3")
  [ -n "$box" ] || fail "$2 opened no $1"
  first=$(settled_rect "$box")
  local extents
  extents=$(extents_of "$box")
  close_by_escape "$box" "$3"
  main_alone || fail "closing the $1 left a window open"
  box=$(window_by_key "$main" "$2" "$3")
  [ -n "$box" ] || fail "$2 opened no $1 the second time"
  second=$(settled_rect "$box")
  echo "$1: first $first, second $second (frame extents ${extents:-none})"
  [ "$first" = "$second" ] || fail "the $1 came up at $first the first time and at $second the second time"
  placed=$second
  placed_box=$box
}
centre_x() { local r=($1); echo $(((2 * r[0] + r[2]) / 2)); }

main=$(find_main)
[ -n "$main" ] || fail "no visible main window titled Tellarc"
main_alone || fail "the splash did not close by itself"
activate_main
echo "main window: $(frame_rect "$main") (frame extents $(extents_of "$main"))"

# The close question, the first box of the session, centred across the main window.
twice "question box" alt+F4 '^ Tellarc$'
offset=$(($(centre_x "$placed") - $(centre_x "$(frame_rect "$main")")))
((offset >= -1 && offset <= 1)) ||
  fail "the question box at $placed is not centred across the main window at $(frame_rect "$main")"
close_by_escape "$placed_box" '^ Tellarc$'
main_alone || fail "the question box stayed"

# The fix input dialog: Enter in the empty list appends.
twice "fix input dialog" Return '^ Append Fix$'
type_fix() { # dialog, name, latitude, longitude
  xdotool windowactivate --sync "$1" >/dev/null 2>&1
  xdotool type --delay 20 "$2"
  xdotool key Tab
  xdotool type --delay 20 "$3"
  xdotool key Tab
  xdotool type --delay 20 "$4"
  xdotool key Return
  gone "$1" '^ Append Fix$' || fail "Enter did not close the fix input dialog for $2"
  main_alone || fail "appending $2 showed a box"
}
type_fix "$placed_box" A "0\\00'00\"N" "0\\00'00\"E"

# The operation input panel of "Fi&x - Fix".
twice "operation input panel" alt+x '^ Distance from Fix to Fix$'
close_by_escape "$placed_box" '^ Distance from Fix to Fix$'
main_alone || fail "the operation input panel stayed"

# The error box: the distance between a fix and its antipode fails.
# "&Append Fix" of the "Fix &Database" menu: Alt+D, then A.
box=""
for _ in 1 2 3; do
  activate_main
  xdotool key --clearmodifiers alt+d
  sleep 0.5
  xdotool key a
  box=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$app_pid" --name '^ Append Fix$' 2>/dev/null | head -n1)
  [ -n "$box" ] && break
  xdotool key Escape
done
[ -n "$box" ] || fail "\"&Append Fix\" opened no fix input dialog for the antipode"
type_fix "$box" ANTI "0\\00'00\"N" "180\\00'00\"E"
error_box() { # prints the error box's frame after a failing distance, and closes the box
  local panel box
  panel=$(window_by_key "$main" alt+x '^ Distance from Fix to Fix$')
  [ -n "$panel" ] || fail "Alt+X opened no panel for the failing distance"
  xdotool windowactivate --sync "$panel" >/dev/null 2>&1
  xdotool key ctrl+a
  xdotool type --delay 10 A
  xdotool key Tab ctrl+a
  xdotool type --delay 10 ANTI
  xdotool key Return
  gone "$panel" '^ Distance from Fix to Fix$' || fail "the failing distance's panel stayed"
  for _ in $(seq 100); do [ "$(visible_count)" -eq 2 ] && break; sleep 0.1; done
  box=$(xdotool search --all --onlyvisible --pid "$app_pid" --class '.*' 2>/dev/null | grep -vx "$main" | head -n1)
  [ -n "$box" ] || fail "antipodes showed no error box"
  local rect extents
  rect=$(settled_rect "$box")
  extents=$(extents_of "$box")
  xdotool key space
  main_alone || fail "a key did not close the error box"
  echo "$rect${extents:+ extents $extents}"
}
first=$(error_box)
second=$(error_box)
echo "error box: first $first, second $second"
[ "$first" = "$second" ] || fail "the error box came up at $first the first time and at $second the second time"

# Closing: the question, answered No, ends the program.
question=$(window_by_key "$main" alt+F4 '^ Tellarc$')
[ -n "$question" ] || fail "closing asked no question"
xdotool windowactivate --sync "$question" >/dev/null 2>&1
xdotool key n
ended || fail "the program did not end with exit code 0 after the answer"
echo "PASS: every box came up in its place the first time"
