#!/usr/bin/env bash
# The status kept from one run of the built program to the next, driven from outside with real key
# events under a private X server. The program runs from a folder of its own (a copy of the program and
# the files beside it), whose "tellarc.inf" holds two fixes and a log record. In the first run the user
# appends a fix with "&Append Fix", typing its name and coordinates, runs "A&zimuth" between two fixes,
# changes options from the Options menu with its keys and leaves with Yes: the file then holds the new
# settings, the three fixes, the record it had and the azimuth's. The second run is left with Yes at
# once: it saves what it loaded, so the file must come back byte for byte.
#
#   StatusRealTest.sh PROGRAM
set -uo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/XSession.sh"
xs_start "$1"
[ "$(dirname "$program")" = "$work/bin" ] || fail "the program is not one beside its files"
status="$work/bin/tellarc.inf"
fixes=$'WAW/PL 52.229676N 21.012229E\r\nSYD/AU 33.868820S 151.209296E\r\n'
record=$'Distance from WAW/PL to SYD/AU\r\n\r\nDistance 15583.4 km\r\n'
printf '%s' $'1 1 2 0 1 0 0 0 0 1 1 0 0 0 \r\n2\r\n'"$fixes$record" >"$status"

append_fix() { # main window, name, latitude, longitude: "&Append Fix" typed into the fix input dialog
  xdotool windowactivate --sync "$1" || fail "cannot activate the main window"
  xdotool key --clearmodifiers alt+d
  sleep 0.4
  xdotool key a
  local dialog
  dialog=$(find_window '^ Append Fix$')
  [ -n "$dialog" ] || fail "\"&Append Fix\" opened no dialog"
  xdotool windowactivate --sync "$dialog" 2>/dev/null
  xdotool type --delay 50 "$2"
  xdotool key Tab
  xdotool type --delay 50 "$3"
  xdotool key Tab
  xdotool type --delay 50 "$4"
  xdotool key Return
  gone "$dialog" '^ Append Fix$' || fail "the fix input dialog did not take the fix"
}

azimuth() { # main window, two fix names: "A&zimuth" (Alt+Z) with the names typed into its panel
  local panel
  panel=$(window_by_key "$1" alt+z '^ Azimuth from Fix to Fix$')
  [ -n "$panel" ] || fail "\"A&zimuth\" opened no panel"
  xdotool windowactivate --sync "$panel" 2>/dev/null
  sleep 0.2
  xdotool type --delay 50 "$2"
  xdotool key Tab
  xdotool type --delay 50 "$3"
  xdotool key Return
  gone "$panel" '^ Azimuth from Fix to Fix$' || fail "the operation panel did not take the fixes"
  main_alone || fail "the azimuth showed a box"
}

run() { # keys typed after Alt+O, one choice per argument; then Alt+F4 and Yes. FIX=1 appends a fix and
  # runs an operation first.
  "$program" >"$work/app.log" 2>&1 &
  app_pid=$!
  local main
  main=$(find_main)
  [ -n "$main" ] || fail "no visible main window titled Tellarc"
  main_alone || fail "the splash did not close by itself"
  if [ "${FIX:-0}" = 1 ]; then
    append_fix "$main" krk/pl 50.061389N 19.938333E
    azimuth "$main" WAW/PL KRK/PL
  fi
  for choice in "$@"; do
    xdotool windowactivate --sync "$main" || fail "cannot activate the main window"
    xdotool key --clearmodifiers alt+o
    sleep 0.4
    for key in $choice; do
      xdotool key "$key"
      sleep 0.3
    done
  done
  local question
  question=$(ask_to_close "$main")
  [ -n "$question" ] || fail "closing asked no question"
  xdotool windowactivate --sync "$question" 2>/dev/null
  xdotool key Return
  ended || fail "the program did not end with exit code 0 after Yes"
}

# Deg/Frac, nautical miles, azimuths in 0-360, the geodesic line, sound off.
FIX=1 run "a d" "u n" "z" "d g" "s"
# The file as written, up to the azimuth's record, whose numbers are the operations' business.
printf '%s' $'1 1 0 0 1 2 1 0 1 0 1 0 0 0 \r\n3\r\n'"$fixes"$'KRK/PL 50.061389N 19.938333E\r\n'"$record" \
  >"$work/expected"
cmp -s -n "$(stat -c %s "$work/expected")" "$status" "$work/expected" ||
  fail "after the first run the status file holds: $(cat -A "$status")"
tail -c +"$(($(stat -c %s "$work/expected") + 1))" "$status" >"$work/added"
[ "$(wc -l <"$work/added")" -eq 3 ] && head -n1 "$work/added" | grep -q '^Azimuth from WAW/PL to KRK/PL' ||
  fail "the azimuth's record is not the last one: $(cat -A "$status")"
cp "$status" "$work/expected"

run
cmp -s "$status" "$work/expected" || fail "the second run did not find everything as it was: $(cat -A "$status")"
echo "PASS: a typed fix, an operation, options, fixes and log kept from one run to the next"
