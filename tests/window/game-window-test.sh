#!/usr/bin/env bash
# The real game in its window on a desktop of its own (Xvfb with the openbox window manager),
# played with a player's keys and clicks and looked at from outside, as the desktop sees it: the
# window opens with its title at 800 x 600 and the menu is drawn in it; the options switch it to
# full screen and back; New Game starts play and a served ball moves across the field; the
# desktop's close request ends the program with status 0 and leaves no process behind; resized,
# the window shows the whole picture with bars beside it; moved, it comes back where it was left,
# at that size, start after start, and after full screen.
# The game is started from an empty scratch folder, as from anywhere, and finds its own data; its
# home is a scratch folder too, so no player's file is touched. GAME is the built game in the
# build's run folder, or an installed one.
# Usage: game-window-test.sh GAME
set -uo pipefail

game="$(realpath "$1")"
title=Brellomantikor
screen_width=1280 screen_height=1024
# The empty band of level 1 between the lowest bricks and the paddle, in window pixels.
field_band=700x145+50+335

sandbox="$(mktemp -d)"
started=()    # Xvfb, openbox, the game: ended on the way out, the newest first
game_pid=""
step_name="starting"
begun=$SECONDS

finish() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    if kill -0 "${started[i]}" 2>/dev/null; then
      kill "${started[i]}" 2>/dev/null
      for _ in $(seq 50); do kill -0 "${started[i]}" 2>/dev/null || break; sleep 0.1; done
      kill -KILL "${started[i]}" 2>/dev/null
    fi
    wait "${started[i]}" 2>/dev/null
  done
  rm -rf "$sandbox"
}
trap finish EXIT
trap 'exit 1' INT TERM

step() {
  step_name="$*"
  echo "[$((SECONDS - begun)) s] $step_name"
}

fail() {
  echo "FAILED: $step_name: $*" >&2
  for log in game xvfb openbox; do
    if [ -s "$sandbox/$log.log" ]; then
      echo "--- $log says (its window's events, and every click and key it took):" >&2
      sed 's/^INFO: SDL EVENT: //; s/timestamp=[0-9]* //' "$sandbox/$log.log" |
        grep -v '^SDL_KEYUP\|^SDL_MOUSEBUTTONUP\|^SDL_TEXTINPUT' | uniq -c | tail -n 80 >&2
    fi
  done
  exit 1
}

# Every call to the display is bounded, so a stuck X server cannot hang the test.
x() { timeout 20 "$@"; }

# within SECONDS COMMAND...: runs the command every 0.2 s until it succeeds; false after SECONDS,
# or once the whole test has run for 240 s.
last_moment=$((SECONDS + 240))
within() {
  local deadline=$((SECONDS + $1 < last_moment ? SECONDS + $1 : last_moment))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# --- the desktop -----------------------------------------------------------------------------

step "the tools, a scratch home and an empty folder to start from"
for tool in Xvfb openbox xdotool wmctrl xwininfo xprop import identify convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
home="$sandbox/home"
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime" "$sandbox/bin"
chmod 700 "$home/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
# SDL writes every event but the pointer's motion to the game's log: what the window was told
# (focus, visibility) is what a failure here needs to be understood.
export SDL_EVENT_LOGGING=1
# A session bus that is not there. With none named at all, libdbus would try to start one for
# the X display (dbus-launch) as SDL starts its video, and it loses a buffer when that fails.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$sandbox/no-session-bus"
export SDL_AUDIODRIVER=dummy
# The game opens a web page as it ends; the desktop's opener is a stand-in that notes it.
cat >"$sandbox/bin/xdg-open" <<STANDIN
#!/bin/sh
echo "\$*" >>"$sandbox/desktop-requests"
STANDIN
chmod +x "$sandbox/bin/xdg-open"
export PATH="$sandbox/bin:$PATH"

folder="$sandbox/elsewhere"
mkdir -p "$folder"

step "Xvfb on a free display"
Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp \
  3>"$sandbox/display" </dev/null >"$sandbox/xvfb.log" 2>&1 &
started+=($!)
within 20 grep -q '^[0-9]' "$sandbox/display" || fail "Xvfb did not start"
display_number="$(head -n 1 "$sandbox/display")"
export DISPLAY=":$display_number"

step "openbox on $DISPLAY"
openbox --sm-disable </dev/null >"$sandbox/openbox.log" 2>&1 &
started+=($!)
wm_ready() { x xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
within 20 wm_ready || fail "openbox did not take the screen"

# --- looking at the game ---------------------------------------------------------------------

window=""
# The one visible window with the game's title, in $window.
find_window() {
  local found
  found="$(x xdotool search --onlyvisible --name "^$title\$" 2>/dev/null)"
  [ -n "$found" ] && [ "$(wc -l <<<"$found")" -eq 1 ] && window="$found"
}

# The window's client area as WIDTHxHEIGHT+X+Y.
geometry() {
  x xwininfo -id "$window" 2>/dev/null | awk '
    /Absolute upper-left X/ { left = $NF }
    /Absolute upper-left Y/ { top = $NF }
    /Width:/ { width = $NF }
    /Height:/ { height = $NF }
    END { printf "%sx%s+%s+%s", width, height, left, top }'
}

full_screen_state() {
  x xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN
}

# windowed_at_800x600 / full_screen: the single game window is so, as the desktop shows it.
windowed_at_800x600() {
  find_window && [[ "$(geometry)" == 800x600+* ]] && ! full_screen_state
}
full_screen() {
  find_window && [ "$(geometry)" = "${screen_width}x${screen_height}+0+0" ] && full_screen_state
}

# The window is found afresh: on a change of display mode the old one may show the new size for
# a moment before it goes.
shoot() { find_window && x import -window "$window" "$sandbox/$1.png" 2>/dev/null; }
# Its number of colours and its brightness in thousandths.
colours_and_brightness() { x identify -format '%k %[fx:int(mean*1000)]\n' "$sandbox/$1.png"; }

# The share of the pixels, in thousandths, that differ between two pictures of the same size.
changed_per_mille() {
  x convert "$sandbox/$1.png" "$sandbox/$2.png" -compose difference -composite \
    -colorspace gray -threshold 5% -format '%[fx:int(1000*mean)]' info: 2>/dev/null
}
changed_from() {
  local share
  shoot now && share="$(changed_per_mille "$1" now)" && ((share >= $2))
}

# The menu is up: a picture of many colours (a blank or black window has a few) at a steady
# brightness (the start-up fade is over) that moves from one picture to the next (the menu's
# pointer and decorations; the loading picture before it stands still). The last picture is
# kept as "menu".
previous_level="" menu_look=""
look_again() {
  previous_level=""
  rm -f "$sandbox/menu.png"
}
menu_up() {
  shoot now || return 1
  local count level moved=0 up=1
  read -r count level < <(colours_and_brightness now) || return 1
  if [ -n "$previous_level" ]; then
    moved="$(changed_per_mille menu now)" || moved=0
    ((count >= 1000 && level - previous_level <= 4 && previous_level - level <= 4 &&
      moved >= 1)) && up=0
  fi
  menu_look="$count colours, brightness $previous_level then $level, $moved/1000 changed"
  previous_level=$level
  mv -f "$sandbox/now.png" "$sandbox/menu.png"
  return $up
}

# try_until TRIES SECONDS CHECK... -- ACTION...: does the action until the check holds within
# SECONDS of it, at most TRIES times (a key or click that comes before the game takes input, as
# during its start-up fade, is lost).
try_until() {
  local tries=$1 seconds=$2 check=()
  shift 2
  while [ "$1" != -- ]; do
    check+=("$1")
    shift
  done
  shift
  for ((; tries > 0; tries--)); do
    "$@"
    within "$seconds" "${check[@]}" && return 0
    echo "    not yet after $seconds s: $* again"
  done
  return 1
}

# The keys and the pointer go where a player's would: to the focused game window.
press() {
  x xdotool windowactivate --sync "$window" >/dev/null 2>&1
  x xdotool key "$1" || fail "xdotool could not press $1"
}
click_at() {
  x xdotool windowactivate --sync "$window" >/dev/null 2>&1
  x xdotool mousemove --window "$window" "$1" "$2" sleep 0.2 click 1 ||
    fail "xdotool could not click at $1,$2"
}

# The places of the ball-sized things (40 x 40 with its glow) in the empty band of the field that
# the picture before the serve does not have, one "X,Y" a line.
new_things() {
  x convert "$sandbox/before.png" "$1" -compose difference -composite -crop "$field_band" \
    +repage -colorspace gray -threshold 8% -define connected-components:verbose=true \
    -define connected-components:area-threshold=20 -connected-components 8 null: 2>/dev/null |
    awk '$NF == "gray(255)" { split($2, box, /[x+]/)
      if (box[1] >= 12 && box[1] <= 80 && box[2] >= 12 && box[2] <= 80) print $3 }'
}

# moved_on "X,Y ..." "X,Y ...": some place of the second list is 4 pixels or more away from
# every place of the first, which is not empty.
moved_on() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    n = split(a, before, " "); m = split(b, after, " ")
    for (j = 1; j <= m; j++) {
      split(after[j], q, ","); far = n > 0
      for (i = 1; i <= n; i++) {
        split(before[i], p, ",")
        if ((p[1] - q[1]) ^ 2 + (p[2] - q[2]) ^ 2 < 16) far = 0
      }
      if (far) exit 0
    }
    exit 1 }'
}

# Space every 0.3 s while a quick run of pictures is taken (the serve is taken once the level's
# banner is gone and the paddle is in place): true when a ball-sized thing is seen in the band
# and then one is seen somewhere else. (Early in level 1 all that moves there is the ball, and
# what it sets going: a capsule from a broken brick.)
ball_moves() {
  shoot before || return 1
  x xdotool windowactivate --sync "$window" >/dev/null 2>&1
  (for _ in $(seq 10); do x xdotool key space; sleep 0.3; done) &
  local serving=$!
  x import -window "$window" -snaps 16 -pause 0 "$sandbox/burst.miff" 2>/dev/null
  wait "$serving"
  local i things last=""
  seen=""
  for i in $(seq 0 15); do
    things="$(new_things "$sandbox/burst.miff[$i]")"
    things="${things//$'\n'/ }"
    seen+=" [$things]"
    [ -n "$things" ] || continue
    if moved_on "$last" "$things"; then
      echo "    ball-sized things at $last, then at $things in the band $field_band"
      return 0
    fi
    last=$things
  done
  return 1
}

# --- the game --------------------------------------------------------------------------------

step "the game starts"
(cd "$folder" && exec "$game") </dev/null >>"$sandbox/game.log" 2>&1 &
game_pid=$!
started+=("$game_pid")

step "its window opens, titled \"$title\", at 800 x 600"
within 60 find_window || fail "no visible window titled \"$title\" within 60 s"
within 10 windowed_at_800x600 || fail "the window's client area is $(geometry), not 800x600"

step "the menu is drawn"
look_again
within 60 menu_up || fail "the window stays blank, or still, or keeps changing in brightness" \
  "($menu_look)"
first_place="$(geometry)"

step "a click on Options opens the options"
try_until 4 15 changed_from menu 100 -- click_at 160 367 || # the Options button
  fail "the options panel did not open"

step "Right on the display row switches to full screen"
try_until 2 45 full_screen -- press Right ||
  fail "the window is $(geometry) $(x xprop -id "$window" _NET_WM_STATE)," \
    "not ${screen_width}x${screen_height}+0+0 marked full screen"
look_again
within 60 menu_up || fail "the menu is not drawn in full screen ($menu_look)"
full_screen || fail "the window drawn is $(geometry), not full screen"

step "Enter opens the options again"
try_until 3 15 changed_from menu 100 -- press Return ||
  fail "the options panel did not open in full screen"

step "Right switches back to the window at 800 x 600"
try_until 2 45 windowed_at_800x600 -- press Right ||
  fail "the window is $(geometry) $(x xprop -id "$window" _NET_WM_STATE), not 800x600 in a window"
look_again
within 60 menu_up || fail "the menu is not drawn in the window again ($menu_look)"
windowed_at_800x600 || fail "the window drawn is $(geometry), not 800x600 in a window"
[ "$(geometry)" = "$first_place" ] ||
  fail "the window came back at $(geometry), not where it was ($first_place)"

step "a click on New Game starts a game"
try_until 3 15 changed_from menu 500 -- click_at 160 328 || # the New Game button
  fail "the menu did not give way to the game"

step "Space serves, and the ball moves across the field"
seen=""
within 90 ball_moves || fail "no ball was seen moving in the band $field_band of the field;" \
  "the last pictures showed ball-sized things at:$seen"

step "the window resized to 1100 x 700 shows the whole 4:3 picture, with bars beside it"
resized() { find_window && [[ "$(geometry)" == 1100x700+* ]]; }
x xdotool windowsize "$window" 1100 700 >/dev/null 2>&1
within 20 resized || fail "the window is $(geometry), not 1100x700"
# The picture is 933 x 700 in the middle: bars of 83 pixels on each side.
bars_and_picture() {
  shoot resized || return 1
  local left right middle
  left="$(x convert "$sandbox/resized.png" -crop 78x700+0+0 +repage -format '%[fx:int(maxima*1000)]' info:)"
  right="$(x convert "$sandbox/resized.png" -crop 78x700+1022+0 +repage -format '%[fx:int(maxima*1000)]' info:)"
  middle="$(x convert "$sandbox/resized.png" -crop 900x700+100+0 +repage -format '%k' info:)"
  echo "    bars' brightest $left and $right of 1000, $middle colours between them"
  ((left <= 20 && right <= 20 && middle >= 1000))
}
within 20 bars_and_picture || fail "the resized window does not show the picture between two bars"

step "the player moves the window"
moved() { find_window && [[ "$(geometry)" == 1100x700+* ]] && [ "$(geometry)" != "$1" ]; }
before_move="$(geometry)"
x xdotool windowmove "$window" 97 61 >/dev/null 2>&1
within 20 moved "$before_move" || fail "the window stays at $(geometry)"
left_at="$(geometry)"

step "the desktop's close request ends the program"
x wmctrl -i -c "$window" || fail "wmctrl could not ask the window to close"
game_ended() { # gone, or a zombie not yet collected
  [ ! -e "/proc/$game_pid" ] || [ "$(awk '{ print $3 }' "/proc/$game_pid/stat" 2>/dev/null)" = Z ]
}
within 30 game_ended || fail "the program still runs 30 s after its window was asked to close"
wait "$game_pid"
status=$?
((status == 0)) || fail "the program ended with status $status"

step "no window and no process is left"
gone() { [ -z "$(x xdotool search --name "^$title\$" 2>/dev/null)" ]; }
within 5 gone || fail "a window titled \"$title\" is still there"
in_folder() {
  local link
  for link in /proc/[0-9]*/cwd; do
    [ "$link" -ef "$folder" ] && return 0
  done
  return 1
}
left_none() { ! in_folder; }
within 5 left_none || fail "a process still runs in the folder the game started from"

step "the player's files are in the player's folder, and nothing in the folder it started from"
[ -s "$XDG_DATA_HOME/brellomantikor/settings.dat" ] && [ -s "$XDG_DATA_HOME/brellomantikor/records.dat" ] ||
  fail "no settings or scores in $XDG_DATA_HOME/brellomantikor: $(ls -A "$XDG_DATA_HOME" 2>&1)"
[ -z "$(ls -A "$folder")" ] || fail "the game wrote into the folder it started from: $(ls -A "$folder")"

# The window manager frames the window as it maps it, and a window placed by its client area
# would come back lower by the height of the title bar each time.
for start in again "a third time"; do
  step "started $start, the window comes back at 1100 x 700, where it was left ($left_at)"
  (cd "$folder" && exec "$game") </dev/null >>"$sandbox/game.log" 2>&1 &
  game_pid=$!
  started+=("$game_pid")
  within 60 find_window || fail "no visible window titled \"$title\" within 60 s"
  within 10 resized || fail "the window came back at $(geometry), not 1100x700"
  back_in_place() { [ "$(geometry)" = "$left_at" ]; }
  within 5 back_in_place || fail "the window came back at $(geometry), not at $left_at"
  x wmctrl -i -c "$window" || fail "wmctrl could not ask the window to close"
  within 30 game_ended || fail "the program still runs 30 s after its window was asked to close"
done

echo "passed in $((SECONDS - begun)) s (the desktop was asked to open:" \
  "$(cat "$sandbox/desktop-requests" 2>/dev/null || echo nothing))"
