# What the real-window tests share, sourced by them: a private X server with a window manager, a copy of
# the program beside its files, and the look-ups of the program's windows by title. Waits are for
# windows by their titles, with time limits, never fixed sleeps alone.
#
#   source XSession.sh; xs_start PROGRAM      sets work, program, DISPLAY; app_pid is the caller's

work=$(mktemp -d)
xvfb_pid="" wm_pid="" app_pid=""
xs_cleanup() {
  for pid in $app_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null
  done
  for pid in $app_pid $wm_pid $xvfb_pid; do
    # Xvfb and openbox end at once on TERM; a program that does not is killed.
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf "$work"
}
trap xs_cleanup EXIT
trap 'exit 3' INT TERM

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/app.log" ] && { echo "--- program output:" >&2; tail -n 60 "$work/app.log" >&2; }
  exit 1
}

xs_start() { # program; starts the X server and the window manager
  program=$1
  # A display of our own: the server picks a free number and reports it on the descriptor.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "the X server did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  # A runtime folder of our own keeps this run apart from any other Tellarc of the user.
  export XDG_RUNTIME_DIR="$work/run"
  mkdir -m 700 "$XDG_RUNTIME_DIR"

  # The X keyboard library reads a keymap string that is not terminated with a bounded strndup, which
  # strict string checks of a sanitizer build take for an overflow; everything else stays checked.
  [ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"

  # A program that keeps its files beside itself (the build) runs from a private copy, so that a status
  # file left beside it cannot change what it starts with. An installed one keeps its status in the
  # user's data folder and runs where it is.
  if [ -f "$(dirname "$program")/tellarc.HLP" ]; then
    mkdir "$work/bin"
    find "$(dirname "$program")" -maxdepth 1 -type f ! -perm -u=x ! -name tellarc.inf -exec cp {} "$work/bin/" \;
    cp "$program" "$work/bin/"
    program="$work/bin/$(basename "$program")"
  fi

  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}

find_window() { # title pattern; prints the first visible window of the program with that title
  timeout 30 xdotool search --sync --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | head -n1
}
find_main() { # the main window: of the windows titled "Tellarc" the one of the normal type, not a box
  for _ in $(seq 300); do
    for w in $(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Tellarc$' 2>/dev/null); do
      xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_NORMAL && { echo "$w"; return; }
    done
    sleep 0.1
  done
}
frame_centre() { # window id; prints the centre of its frame, decorations included, as "x y"
  local x y w h extents
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print x, y, w, h}')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  echo $(((2 * (x - left) + w + left + right) / 2)) $(((2 * (y - top) + h + top + bottom) / 2))
}
frame_rect() { # window id; prints its frame, decorations included, as "left top width height"
  local x y w h extents
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^ *Width:/{w=$NF} /^ *Height:/{h=$NF} END{print x, y, w, h}')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}
near() { # "x y" "x y" tolerance; true when both coordinates differ by at most the tolerance
  local a=($1) b=($2)
  (( ${a[0]} - ${b[0]} <= $3 && ${b[0]} - ${a[0]} <= $3 && ${a[1]} - ${b[1]} <= $3 && ${b[1]} - ${a[1]} <= $3 ))
}
visible_count() { xdotool search --all --onlyvisible --pid "$app_pid" --class '.*' 2>/dev/null | wc -l; }
gone() { # window id, title pattern; true when it is no longer visible within 10 s
  for _ in $(seq 100); do
    xdotool search --all --onlyvisible --pid "$app_pid" --name "$2" 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}
main_alone() { # true once the splash has closed and the main window is the program's only one (20 s)
  for _ in $(seq 200); do [ "$(visible_count)" -eq 1 ] && return 0; sleep 0.1; done
  return 1
}
window_by_key() { # main window id, key, title pattern; types the key into the main window until a window
  # of that title appears, and prints it (empty when none). On a loaded machine the window manager may
  # not have moved the focus yet and drops the key: it is typed again.
  local window=""
  for _ in 1 2 3; do
    xdotool windowactivate --sync "$1" || fail "cannot activate the main window"
    xdotool key --clearmodifiers "$2"
    window=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$app_pid" --name "$3" 2>/dev/null | head -n1)
    [ -n "$window" ] && break
  done
  echo "$window"
}
ask_to_close() { # main window id; Alt+F4, and prints the question box that appears (empty when none)
  window_by_key "$1" alt+F4 '^ Tellarc$'
}
ended() { # true when the program has ended within 30 s with exit code 0; app_pid is then cleared
  for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && return 1
  wait "$app_pid"
  local code=$?
  app_pid=""
  [ "$code" -eq 0 ]
}
