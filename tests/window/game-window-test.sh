#!/usr/bin/env bash
# The real game in its window on a desktop of its own (Xvfb with the openbox window manager),
# played with the keys a player presses and looked at from outside, as the desktop sees it: the
# window opens with its title at 800 x 600 and the menu is drawn in it; the options switch it to
# full screen and back; New Game starts play and a served ball moves across the field; the
# desktop's close request ends the program with status 0 and leaves no process behind.
# The game runs in a scratch folder with a scratch home, so no stored file is touched.
# Usage: game-window-test.sh GAME RUN_FOLDER
set -uo pipefail

game="$(realpath "$1")"
run="$(cd "$2" && pwd)"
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
      echo "--- $log says:" >&2
      tail -n 40 "$sandbox/$log.log" >&2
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

step "a scratch home and game folder"
home="$sandbox/home"
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime" "$sandbox/bin"
chmod 700 "$home/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER DBUS_SESSION_BUS_ADDRESS
export SDL_AUDIODRIVER=dummy
# The game opens a web page as it ends; the desktop's opener is a stand-in that notes it.
cat >"$sandbox/bin/xdg-open" <<STANDIN
#!/bin/sh
echo "\$*" >>"$sandbox/desktop-requests"
STANDIN
chmod +x "$sandbox/bin/xdg-open"
export PATH="$sandbox/bin:$PATH"

folder="$sandbox/game"
mkdir -p "$folder/data"
for entry in "$run"/*; do
  [ "${entry##*/}" = data ] || ln -s "$entry" "$folder/"
done
ln -s "$run"/data/* "$folder/data/"
# The player's own files: the game starts without them.
rm -f "$folder/data/settings.dat" "$folder/data/records.dat" "$folder/data/boss.dat"

step "Xvfb on a free display"
Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp \
  3>"$sandbox/display" </dev/null >"$sandbox/xvfb.log" 2>&1 &
started+=($!)
within 20 grep -q '^[0-9]' "$sandbox/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$sandbox/display")"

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

shoot() { x import -window "$window" "$sandbox/$1.png" 2>/dev/null; }
# Its number of colours and its brightness in thousandths.
colours_and_brightness() { x identify -format '%k %[fx:int(mean*1000)]\n' "$sandbox/$1.png"; }

# Drawn: a picture of many colours (a blank or black window has a few), at a steady brightness
# (the start-up fade from black is over).
last_brightness=-100
drawn() {
  shoot now || return 1
  local count level previous=$last_brightness
  read -r count level < <(colours_and_brightness now) || return 1
  last_brightness=$level
  ((count >= 1000 && level - previous <= 5 && previous - level <= 5))
}

# Share of the window's pixels, in percent, that differ between two pictures.
changed_percent() {
  local pixels
  pixels="$(x compare -metric AE -fuzz 5% "$sandbox/$1.png" "$sandbox/$2.png" null: 2>&1)"
  x identify -format "%[fx:int(100*$pixels/(w*h))]" "$sandbox/$1.png"
}
changed_from() {
  shoot now && (($(changed_percent "$1" now) >= $2))
}

# The keys go where a player's would: to the focused game window.
press() {
  x xdotool windowactivate --sync "$window" >/dev/null 2>&1
  local key
  for key; do
    x xdotool key "$key" || fail "xdotool could not press $key"
    sleep 0.3
  done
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

# Space every 0.3 s while a quick run of pictures is taken (the serve is taken once the level's
# banner is gone and the paddle is in place): true when one ball-sized thing is seen in the band
# in two places.
ball_moves() {
  shoot before || return 1
  x xdotool windowactivate --sync "$window" >/dev/null 2>&1
  (for _ in $(seq 10); do x xdotool key space; sleep 0.3; done) &
  local serving=$!
  x import -window "$window" -snaps 8 -pause 0 "$sandbox/burst.miff" 2>/dev/null
  wait "$serving"
  local i things first=""
  seen=""
  for i in $(seq 0 7); do
    things="$(new_things "$sandbox/burst.miff[$i]")"
    seen+=" [${things//$'\n'/ }]"
    [ -n "$things" ] && [ "$(wc -l <<<"$things")" -eq 1 ] || continue
    if [ -z "$first" ]; then
      first=$things
    elif [ "$things" != "$first" ]; then
      echo "    a ball at $first, then at $things in the band $field_band"
      return 0
    fi
  done
  return 1
}

# --- the game --------------------------------------------------------------------------------

step "the game starts"
(cd "$folder" && exec "$game") </dev/null >"$sandbox/game.log" 2>&1 &
game_pid=$!
started+=("$game_pid")

step "its window opens, titled \"$title\", at 800 x 600"
within 60 find_window || fail "no visible window titled \"$title\" within 60 s"
within 10 windowed_at_800x600 || fail "the window's client area is $(geometry), not 800x600"

step "the menu is drawn"
within 60 drawn || fail "the window stayed blank or kept changing in brightness" \
  "(colours and brightness in thousandths: $(colours_and_brightness now))"
sleep 2 # the last frames of the fade take no keys
shoot menu

step "Down and Enter open the options"
press Down Return
within 15 changed_from menu 10 || fail "the options panel did not open"

step "Right on the display row switches to full screen"
press Right
within 60 full_screen || fail "the window is $(geometry) $(x xprop -id "$window" _NET_WM_STATE)," \
  "not ${screen_width}x${screen_height}+0+0 marked full screen"
last_brightness=-100
within 30 drawn || fail "nothing is drawn in full screen"
shoot menu

step "Enter opens the options again, Right switches back to the window"
press Return
within 15 changed_from menu 10 || fail "the options panel did not open in full screen"
press Right
within 60 windowed_at_800x600 || fail "the window is $(geometry), not 800x600 in a window"
last_brightness=-100
within 30 drawn || fail "nothing is drawn in the window again"
shoot menu

step "Up and Enter start a new game"
press Up Return
within 30 changed_from menu 50 || fail "the play screen did not replace the menu"

step "Space serves, and the ball moves across the field"
seen=""
within 45 ball_moves || fail "no ball was seen moving in the band $field_band of the field;" \
  "the last pictures showed ball-sized things at:$seen"

step "the desktop's close request ends the program"
x wmctrl -i -c "$window" || fail "wmctrl could not ask the window to close"
game_ended() { [ ! -e "/proc/$game_pid" ] || [ "$(awk '{ print $3 }' "/proc/$game_pid/stat" 2>/dev/null)" = Z ]; }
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
within 5 left_none || fail "a process still runs in the game's folder"

echo "passed in $((SECONDS - begun)) s (the desktop was asked to open:" \
  "$(cat "$sandbox/desktop-requests" 2>/dev/null || echo nothing))"
