#!/usr/bin/env bash
# The game installed into STAGE (install-into-scratch.sh) runs from any folder with a scratch
# home: both programs tell their version; the game and the score server's checker find their data
# from their own place, and each says in one line when it is not there; the game keeps the player's
# files in the per-user folder and writes nothing anywhere else.
# Usage: installed-game-test.sh STAGE VERSION
set -uo pipefail
stage=$(realpath "$1") version=$2
sandbox=$(mktemp -d)
game_pid=""
finish() {
  [ -z "$game_pid" ] || kill -KILL "$game_pid" 2>/dev/null
  rm -rf "$sandbox"
}
trap finish EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

home="$sandbox/home" elsewhere="$sandbox/elsewhere"
mkdir -p "$home" "$elsewhere"
export HOME="$home" XDG_DATA_HOME="$home/data"
cd "$elsewhere"

for program in brellomantikor brelloscore; do
  said=$("$stage/usr/bin/$program" --version) || fail "$program --version failed"
  [ "$said" = "$program $version" ] || fail "$program --version says \"$said\""
done

# The score server's checker finds the game's data from its own place too: bytes that are no
# recording of this game are unreadable, not a missing level file.
said=$(echo "no recording" | env -i "$stage/usr/bin/brellocheck") ||
  fail "brellocheck failed: $said"
[ "$said" = unreadable ] || fail "brellocheck says \"$said\""

# Alone, without its data, the game and the checker each say so in one line, naming themselves,
# the level file and both folders they looked in, and end.
mkdir -p "$sandbox/alone"
for program in brellomantikor brellocheck; do
  cp "$stage/usr/bin/$program" "$sandbox/alone/"
  "$sandbox/alone/$program" </dev/null >"$sandbox/alone.out" 2>&1
  status=$?
  ((status == 1)) || fail "without its data $program ended with $status, not 1"
  expected="$program: the game's data is missing: no data/Levels.dat in $sandbox/alone or $sandbox/share/brellomantikor"
  [ "$(cat "$sandbox/alone.out")" = "$expected" ] ||
    fail "without its data $program said: $(cat "$sandbox/alone.out")"
done

# The installed game, started from an empty folder, runs (SDL's offscreen driver) until asked to
# stop, and leaves its files in the per-user folder only.
before=$(find "$stage" -newer "$sandbox/alone.out" | wc -l)
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$stage/usr/bin/brellomantikor" \
  >"$sandbox/game.log" 2>&1 &
game_pid=$!
player="$XDG_DATA_HOME/brellomantikor"
for _ in $(seq 100); do
  [ -s "$player/records.dat" ] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself: $(cat "$sandbox/game.log")"
kill -TERM "$game_pid"
wait "$game_pid"
status=$?
game_pid=""
((status == 0)) || fail "the game ended with $status when asked to stop: $(cat "$sandbox/game.log")"
[ "$(stat -c %a "$player")" = 700 ] || fail "the per-user folder has mode $(stat -c %a "$player")"
[ "$(stat -c %s "$player/settings.dat")" = 18 ] || fail "no settings in $player"
[ "$(stat -c %s "$player/records.dat")" = 160 ] || fail "no score table in $player"
[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote into the folder it started from: $(ls -A "$elsewhere")"
after=$(find "$stage" -newer "$sandbox/alone.out" | wc -l)
((after == before)) || fail "the game changed the installed tree"
strays=$(cd "$home" && find . -type f ! -path "./data/brellomantikor/*")
[ -z "$strays" ] || fail "the game wrote outside the per-user folder: $strays"
echo "passed"
