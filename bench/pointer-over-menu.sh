#!/bin/bash
# Runs bench_cpu while the pointer runs up and down the main menu's buttons, as a player's hand
# wanders over them: 4 pixels every 13 ms (a frame), between window pixels (X, TOP) and (X, BOTTOM).
#
#     DISPLAY=:8 SDL_AUDIODRIVER=dummy bench/pointer-over-menu.sh build/bench/bench_cpu [seconds]
set -eu
bench=$1
seconds=${2:-10}
x=150 top=300 bottom=540

"$bench" "$seconds" &
game=$!
window=$(xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -1)
steps=()
for ((y = top; y <= bottom; y += 4)); do steps+=(mousemove --window "$window" $x $y sleep 0.013); done
for ((y = bottom; y >= top; y -= 4)); do steps+=(mousemove --window "$window" $x $y sleep 0.013); done
setsid bash -c 'while xdotool "$@"; do :; done' sweep "${steps[@]}" &
sweeper=$!
wait "$game"
kill -- -"$sweeper" 2>/dev/null || true # it stops by itself once the window is gone
