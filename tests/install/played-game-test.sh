#!/usr/bin/env bash
# A played game keeps its files in the player's folder and nowhere else, and the next run reads
# them back: the headless game (brellosession) in a scratch folder with the installed data, the
# player's folder under a scratch home.
# Usage: played-game-test.sh BRELLOSESSION STAGE
set -uo pipefail
session=$(realpath "$1") stage=$(realpath "$2")
sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cp -r "$stage/usr/share/brellomantikor" "$sandbox/game"
player="$sandbox/home/.local/share/brellomantikor"
cd "$sandbox/game"
touch "$sandbox/start"

# The music turned off in the options, which saves the settings.
"$session" --player-folder "$player" - >"$sandbox/first.log" 2>&1 <<'SCRIPT' ||
wait 160
move 100 365
click left
wait 2
key tap Down
wait 1
key tap Right
wait 1
key tap Escape
wait 2
expect Settings.MusicOn == 0
expect file "settings.dat"
SCRIPT
  { cat "$sandbox/first.log"; fail "the first run"; }
[ "$(stat -c %s "$player/settings.dat")" = 18 ] || fail "no settings in the player's folder"
[ "$(stat -c %s "$player/records.dat")" = 160 ] || fail "no score table in the player's folder"
written=$(find "$sandbox" -newer "$sandbox/start" -type f ! -path "$player/*" ! -name '*.log')
[ -z "$written" ] || fail "the game wrote outside the player's folder: $written"

"$session" --player-folder "$player" - >"$sandbox/second.log" 2>&1 <<'SCRIPT' ||
wait 2
expect Settings.MusicOn == 0
SCRIPT
  { cat "$sandbox/second.log"; fail "the second run did not read the settings back"; }
echo passed
