#!/usr/bin/env bash
# Runs every operation of the built program from the keyboard alone, in a real window: under a private X
# server with a window manager, driven from outside by real key events.
#
# A small fix file is opened with "&Open Fix File" (its path typed into the file dialog). Then each of the
# nine operation buttons is pressed with its letter (Alt+X, Alt+N, ...); its panel must come up under its
# caption, the names and numbers are typed (Tab between the fields, a blank completing a name), and
# Enter must close it without an error box and repaint the log display. Each position an operation
# yields is inserted as a new fix with "&Insert Fix" and Enter, and at the end "&Write Fix File" writes
# the store, whose lines must hold the four positions. A fix-to-fix distance between antipodes must show
# the error box, which a key closes; a cancelled panel must leave the display as it was. Closing and
# answering No ends the program with exit code 0.
#
#   OperationsWindowTest.sh PROGRAM [SCREENSHOTS]
#
# With SCREENSHOTS, a folder, pictures of the screen with each panel filled in and of the main window after
# each operation are left there.
set -uo pipefail

program=$1
shots=${2:-}

source "$(dirname "$0")/../mainwin/XSession.sh"
xs_start "$program"
# A home of our own: the program may keep its status there, and nothing of the user's is touched.
export HOME="$work/home"
mkdir -p "$HOME"

# The fixes: on the equator every 10 degrees, two 10 degrees north and south of B, and A's antipode.
cat >"$work/ops.fix" <<'EOF'
A/GRP 0.000000N 0.000000E
B 0.000000N 10.000000E
C 0.000000N 20.000000E
D 0.000000N 30.000000E
P 10.000000N 10.000000E
M 10.000000S 10.000000E
ANTI 0.000000N 180.000000E
EOF

"$program" >"$work/app.log" 2>&1 &
app_pid=$!

# The visible window of the program titled exactly so, within 10 s.
window_titled() {
  timeout 10 xdotool search --sync --all --onlyvisible --pid "$app_pid" --name "^$1\$" 2>/dev/null | head -n1
}
# Waits until only the main window is visible.
alone() {
  for _ in $(seq 100); do [ "$(visible_count)" -eq 1 ] && return 0; sleep 0.1; done
  return 1
}
# A digest of the log display, the top strip of the main window's client area.
display_digest() {
  import -window "$main" -crop 463x70+0+20 +repage rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
shoot() { [ -n "$shots" ] && import -window "$main" "$shots/$1.png"; }
activate_main() { xdotool windowactivate --sync "$main" >/dev/null 2>&1 || fail "cannot activate the main window"; }
# Alt and the menu's letter, then the item's letter once the menu is open; prints the window titled so
# that the item opens. On a loaded machine a key may come before the menu: Escape closes it, try again.
menu_command() { # menu letter, item letter, title
  local opened="" _
  for _ in 1 2 3; do
    activate_main
    xdotool key --clearmodifiers "alt+$1"
    for _ in $(seq 50); do [ "$(visible_count)" -gt 1 ] && break; sleep 0.1; done
    xdotool key "$2"
    opened=$(window_titled "$3")
    [ -n "$opened" ] && break
    xdotool key Escape
  done
  echo "$opened"
}

main=$(find_main)
[ -n "$main" ] || fail "no visible main window titled Tellarc"
alone || fail "the splash did not close by itself"
activate_main

# A file dialog from the File menu: the path typed into the dialog's name field, Enter; the dialog must
# close without a box.
file_dialog() { # item letter, title, path, what the dialog does
  local dialog
  dialog=$(menu_command f "$1" "$2")
  [ -n "$dialog" ] || fail "no $4 dialog"
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1
  sleep 0.3
  xdotool type --delay 10 "$3"
  xdotool key Return
  gone "$dialog" "^$2\$" || fail "the $4 dialog stayed"
}

# "&Open Fix File": Alt+F, O.
file_dialog o 'Open Fix File' "$work/ops.fix" open
alone || fail "opening the fix file showed a box"

# One operation: the button's letter, the caption of its panel, then the keys typed into the panel.
# The panel must close without an error box and the display must change.
operate() { # letter caption keys...
  local letter=$1 caption=$2
  shift 2
  activate_main
  local before
  before=$(display_digest)
  local panel=""
  for _ in 1 2 3; do
    xdotool key --clearmodifiers "alt+$letter"
    panel=$(window_titled " $caption")
    [ -n "$panel" ] && break
    activate_main
  done
  [ -n "$panel" ] || fail "Alt+$letter opened no panel \" $caption\""
  xdotool windowactivate --sync "$panel" >/dev/null 2>&1
  sleep 0.2
  local k
  for k in "$@"; do
    case $k in
      Tab|Return|Escape|space|BackSpace) xdotool key "$k" ;;
      *) xdotool type --delay 10 "$k" ;;
    esac
  done
  [ -n "$shots" ] && { sleep 0.3; import -window root "$shots/panel-$letter.png"; }
  xdotool key Return
  gone "$panel" "^ $caption\$" || fail "\" $caption\": Enter did not close the panel"
  sleep 0.3
  alone || fail "\" $caption\": a box appeared"
  local after
  after=$(display_digest)
  [ "$before" != "$after" ] || fail "\" $caption\": the display did not change"
  shoot "op-$letter"
}

# The position on offer goes into the store before the selected fix: "&Insert Fix", Enter.
insert_offered() { # name
  local dialog
  dialog=$(menu_command d i ' Insert Fix')
  [ -n "$dialog" ] || fail "no fix input dialog for $1"
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1
  sleep 0.2
  xdotool key Return
  gone "$dialog" "^ Insert Fix$" || fail "the fix input dialog for $1 stayed"
  alone || fail "inserting $1 showed a box"
}

operate x 'Distance from Fix to Fix' 'a' space Tab 'b'
operate n 'Accumulated distance' 'c'
operate n 'Accumulated distance' BackSpace 'd'
operate r 'Distance from Arc to Fix' 'A/GRP' Tab 'c' Tab 'p'
operate c 'Distance between two Arcs' 'A/GRP' Tab 'B' Tab 'C' Tab 'D'
operate z 'Azimuth from Fix to Fix' 'm' Tab 'p'
operate m 'Midpoint between Fixes' 'B' Tab 'D'
insert_offered MIDPOINT/NEW
operate a 'Fix at Distance and Azimuth' 'B' Tab '1111.327' Tab '90'
insert_offered FIXAT/NEW
operate p 'Projection of Fix on Arc' 'A/GRP' Tab 'C' Tab 'P'
insert_offered PROJECTION/NEW
operate i 'Intersection of two Arcs' 'A/GRP' Tab 'C' Tab 'M' Tab 'P'
insert_offered INTERSECT/NEW

# A failure: the error box appears over the main window, and a key closes it; the display stays.
activate_main
before=$(display_digest)
xdotool key --clearmodifiers alt+x
panel=$(window_titled ' Distance from Fix to Fix')
[ -n "$panel" ] || fail "no panel for the failing distance"
xdotool windowactivate --sync "$panel" >/dev/null 2>&1
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 10 'A/GRP'
xdotool key Tab
xdotool type --delay 10 'ANTI'
xdotool key Return
gone "$panel" "^ Distance from Fix to Fix$" || fail "the failing distance's panel stayed"
for _ in $(seq 100); do [ "$(visible_count)" -eq 2 ] && break; sleep 0.1; done
[ "$(visible_count)" -eq 2 ] || fail "antipodes showed no error box"
sleep 0.3
shoot error
xdotool key space
alone || fail "a key did not close the error box"
[ "$(display_digest)" = "$before" ] || fail "the failure changed the display"

# Cancelling: Escape empties the field, the second Escape closes the panel; nothing changes.
activate_main
xdotool key --clearmodifiers alt+m
panel=$(window_titled ' Midpoint between Fixes')
[ -n "$panel" ] || fail "no panel to cancel"
xdotool windowactivate --sync "$panel" >/dev/null 2>&1
sleep 0.2
xdotool key Escape
sleep 0.2
[ "$(find_window '^ Midpoint between Fixes$')" = "$panel" ] || fail "the first Escape closed the panel"
xdotool key Escape
gone "$panel" "^ Midpoint between Fixes$" || fail "the second Escape did not close the panel"
sleep 0.3
[ "$(display_digest)" = "$before" ] || fail "cancelling changed the display"

# "&Write Fix File": Alt+F, W.
file_dialog w 'Write Fix File' "$work/out.fix" save
alone || fail "writing the fix file showed a box"
for _ in $(seq 50); do [ -s "$work/out.fix" ] && break; sleep 0.1; done
[ -s "$work/out.fix" ] || fail "no fix file written"

# The four positions, to the 6 decimals of the file (the fix at 1111.327 km is 0.2 m short of 20E).
expect_line() { # name latitude longitude
  tr -d '\r' <"$work/out.fix" | grep -qxF "$1 $2 $3" || { cat "$work/out.fix" >&2; fail "no line \"$1 $2 $3\""; }
}
expect_line MIDPOINT/NEW 0.000000N 20.000000E
expect_line FIXAT/NEW 0.000000N 19.999998E
expect_line PROJECTION/NEW 0.000000N 10.000000E
expect_line INTERSECT/NEW 0.000000N 10.000000E
[ "$(grep -c . "$work/out.fix")" -eq 11 ] || { cat "$work/out.fix" >&2; fail "not 7 + 4 fixes written"; }

# Closing: "E&xit", No.
question=$(menu_command f x ' Tellarc')
[ -n "$question" ] || fail "E&xit asked no question"
xdotool windowactivate --sync "$question" >/dev/null 2>&1
xdotool key n
ended || fail "the program did not end with exit code 0 after the answer"
echo "PASS: nine operations, a failure and a cancel from the keyboard; exit code 0"
