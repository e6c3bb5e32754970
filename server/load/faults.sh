#!/usr/bin/env bash
# Fault runs for the score server, each beside a burst of the game's pairs (pair.lua, one wrk
# connection a thread so that every acknowledged score is known by name):
#   kill -9   the server is killed in the middle of a burst and started again on its database;
#   full      (SQLite) the database's disk fills up in the middle of a burst (another file has
#             taken all but 1 MiB), then has room again when that file goes;
#   read-only (SQLite) the server is started on a database on a read-only disk.
# After each: every score answered OK is in the database exactly once.
#   faults.sh [--db sqlite|postgres] [--run DIR]
# The disk is a tmpfs of 8 MiB, room for the log at its longest (root only; skipped, and said so,
# when mount is refused).
# Everything runs on 127.0.0.1, each burst for a few seconds; it stops by itself and leaves no
# process or mount behind. Fails when a check fails.
set -euo pipefail
export LC_ALL=C

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
run=$source_dir/build/run
backend=sqlite
while [ $# -gt 0 ]; do
  case "$1" in
    --db) backend=$2; shift 2 ;;
    --run) run=$2; shift 2 ;;
    *) echo "usage: $0 [--db sqlite|postgres] [--run DIR]" >&2; exit 2 ;;
  esac
done
source "$here/common.sh"
[ "$backend" = postgres ] && source "$here/postgres.sh"

readonly clients=8
work=$(mktemp -d)
server_pid=
disk=
finish() {
  [ -n "$server_pid" ] && kill -9 "$server_pid" 2>/dev/null || true
  [ "$backend" = postgres ] && postgres_stop
  wait 2>/dev/null || true
  [ -n "$disk" ] && umount "$disk" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

status=0
check() { # check CONDITION-EXIT-STATUS WHAT
  if [ "$1" -eq 0 ]; then echo "  ok: $2"; else echo "  FAILED: $2"; status=1; fi
}

stop_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  server_pid=
}

# burst NAME SECONDS OFFSET: the game's pairs at $clients clients for SECONDS; the scores answered
# OK go to $work/acked-NAME. Prints the count of OKs.
burst() {
  wrk -t "$clients" -c "$clients" -d "${2}s" --timeout 2s -s "$here/pair.lua" \
    "http://127.0.0.1:$port" -- "${protocol[@]}" "$3" "$work/acked-$1" >"$work/wrk-$1" 2>&1 || true
  sed -n 's/^RESULT pairs=\([0-9]*\) .*/\1/p' "$work/wrk-$1"
}

stored_scores() {
  if [ "$backend" = sqlite ]; then
    sqlite3 "$db" "SELECT name || ' ' || score FROM scores"
  else
    postgres_query "$db" "SELECT name || ' ' || score FROM scores"
  fi
}

# Every score in the acked files is stored, once; prints how many were stored in all.
check_acknowledged() {
  sort "$@" >"$work/acked"
  stored_scores | sort >"$work/stored"
  local missing doubled
  missing=$(comm -23 "$work/acked" "$work/stored" | wc -l)
  doubled=$(uniq -d "$work/stored" | wc -l)
  check $((missing + doubled)) "$(wc -l <"$work/acked") acknowledged scores, all in the database \
once ($missing missing, $doubled stored twice; $(wc -l <"$work/stored") stored in all)"
}

# The answers to score requests in a server's log, by status.
answers() {
  awk -v score="?${protocol[4]}" 'index($4, score) { print $5 }' "$@" | sort | uniq -c |
    awk '{ printf "%s%s x %s", sep, $2, $1; sep = ", " }'
}

echo "kill -9 ($backend, $clients clients)"
if [ "$backend" = sqlite ]; then
  db=$work/kill.db
else
  postgres_start "$work"
  db=$(postgres_new_database kill)
fi
start_brelloscore kill --db "$db" --secret "$work/secret"
burst before 3 0 >"$work/before-count" &
burst_pid=$!
sleep 1
kill -9 "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=
wait "$burst_pid"
echo "  killed after 1 s of a 3 s burst: $(cat "$work/before-count") acknowledged before the kill"
start_brelloscore restart --db "$db" --secret "$work/secret" ||
  { echo "  FAILED: it does not start again: $(cat "$work/log-restart")"; exit 1; }
after=$(burst after 2 100)
check $((after > 0 ? 0 : 1)) "$after more stored in 2 s after the restart"
stop_server
check_acknowledged "$work/acked-before" "$work/acked-after"

[ "$backend" = sqlite ] || exit $status
echo "full disk (SQLite on a tmpfs of 8 MiB)"
mkdir "$work/disk"
if ! mount -t tmpfs -o size=8M tmpfs "$work/disk" 2>"$work/mount"; then
  echo "  skipped: mount refused ($(cat "$work/mount"))"
  exit $status
fi
disk=$work/disk
db=$disk/scores.db
start_brelloscore disk --db "$db" --secret "$work/secret"
free_kib=$(df -k --output=avail "$disk" | tail -1)
dd if=/dev/zero of="$disk/filler" bs=1k count=$((free_kib - 1024)) 2>/dev/null
ok_full=$(burst full 2 0)
grep -v '^RESULT' "$work/wrk-full" | grep -i 'error' | sed 's/^/  wrk: /' || true
full_log=$(wc -l <"$work/log-disk")
rm "$disk/filler"
ok_after=$(burst room 2 100)
kill -0 "$server_pid" 2>/dev/null && running=0 || running=1
check $running "the server is still running"
echo "  2 s as the disk fills: $ok_full stored; score answers $(head -n "$full_log" "$work/log-disk" |
  answers)"
echo "  failures logged: $(head -n "$full_log" "$work/log-disk" | awk '$5 == 500 { $1 = $2 = $3 = $4 = "";
  print }' | sort | uniq -c | sort -rn | head -2 | tr -s ' ' | paste -sd ';')"
check $((ok_after > 0 ? 0 : 1)) "with room again: $ok_after stored in 2 s, score answers $(
  tail -n +$((full_log + 1)) "$work/log-disk" | answers)"
stop_server
check_acknowledged "$work/acked-full" "$work/acked-room"

echo "read-only disk (SQLite)"
mount -o remount,ro "$disk"
start=$SECONDS
set +e
"$run/brelloscore" --db "$db" --secret "$work/secret" --port 0 >"$work/out-ro" 2>"$work/log-ro"
code=$?
set -e
echo "  exit status $code after $((SECONDS - start)) s: $(cat "$work/log-ro")"
check $((code == 1 && $(wc -l <"$work/log-ro") == 1 ? 0 : 1)) "refuses to start, in one line"
check "$(grep -c listening "$work/out-ro")" "never says it listens"
exit $status
