#!/bin/bash
# Measures Debian's lbreakout2 on the current DISPLAY as bench_cpu measures this game: CPU time as
# a share of one core (user + system from /proc/PID/stat) over SECONDS, and the peak memory.
#
#     DISPLAY=:73 SDL_AUDIODRIVER=dummy bench/lbreakout2.sh menu|play [seconds]
#
# menu: it rests at its main menu. play: the pointer clicks "Local Game", then "Start Original
# Set", and from then on runs left and right under the bricks (its paddle follows the pointer)
# with a press of the button (a serve) every second; a lost ball is served again. Its settings live in a
# scratch HOME, so every run starts from its defaults. The window positions below are those of
# its 640 x 480 window.
set -eu
mode=$1
seconds=${2:-30}
settle=3
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

HOME=$home /usr/games/lbreakout2 >/dev/null 2>&1 &
game=$!
window=$(xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -1)
sleep "$settle"
if [[ $mode == play ]]; then
    xdotool mousemove --window "$window" 181 269 sleep 0.3 click 1 sleep 1 # Local Game
    xdotool mousemove --window "$window" 181 278 sleep 0.3 click 1 sleep 1 # Start Original Set
    xdotool click 1 sleep "$settle"                                       # past the level's title
    steps=()
    for ((x = 100; x <= 500; x += 8)); do steps+=(mousemove --window "$window" $x 400 sleep 0.013); done
    steps+=(mousedown 1 sleep 0.05 mouseup 1)
    for ((x = 500; x >= 100; x -= 8)); do steps+=(mousemove --window "$window" $x 400 sleep 0.013); done
    steps+=(mousedown 1 sleep 0.05 mouseup 1)
    setsid bash -c 'while xdotool "$@"; do :; done' player "${steps[@]}" &
    player=$!
fi

ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
start=$(ticks)
sleep "$seconds"
end=$(ticks)
printf 'lbreakout2 %s  %.2f %% of one core over %s s\n' "$mode" \
    "$(echo "100 * ($end - $start) / $hz / $seconds" | bc -l)" "$seconds"
echo "peak memory      $(awk '/VmHWM/ { print $2, $3 }' "/proc/$game/status") (VmHWM)"
[[ $mode == play ]] && kill -- -"$player" 2>/dev/null
kill "$game"
