#!/usr/bin/env bash
# Runs the game's pair of requests (server/load/pair.lua) with wrk against fresh score servers on
# loopback, for each client count in turn, and prints pairs/s and the latency of its requests.
#   run-load.sh [--clients "1 8 32 128"] [--seconds 30] [--db sqlite|postgres] [--instances N]
#               [--slow IDLE DRIP] [--sample SECONDS] [--run DIR]
# --db postgres starts a PostgreSQL 15 of the run's own (server/load/postgres.sh); --instances
# runs N servers on it, with one secret file, and splits the clients between them (one wrk each).
# --slow holds IDLE idle and DRIP slow-drip connections open beside each run
# (brelloslowclients) and measures the world page's latency beside the load as well.
# --sample counts the stored scores (and measures SQLite's log) every SECONDS during the run and
# fails when the rate of the last period is more than 10 % below the first's.
# --run names the folder that holds brelloscore and brelloslowclients (build/run).
# Everything runs on 127.0.0.1 and stops by itself; the servers and their databases are removed at
# the end. "refused" counts answers other than OK, "errors" broken connections and time-outs
# (5 s). Fails when a run stored no score, on any refusal or error, or when the scores in the
# database are not exactly those the servers answered OK (from their logs), or wrk saw more OKs than
# that, or fewer by more than one a connection (an answer on its way when the time ran out).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
run=$source_dir/build/run
clients="1 8 32 128"
seconds=30
backend=sqlite
instances=1
idle=0
drip=0
sample=0
usage="usage: $0 [--clients \"1 8 32 128\"] [--seconds 30] [--db sqlite|postgres] [--instances N]
       [--slow IDLE DRIP] [--sample SECONDS] [--run DIR]"
while [ $# -gt 0 ]; do
  case "$1" in
    --clients) clients=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --db) backend=$2; shift 2 ;;
    --instances) instances=$2; shift 2 ;;
    --slow) idle=$2; drip=$3; shift 3 ;;
    --sample) sample=$2; shift 2 ;;
    --run) run=$2; shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
if [ "$seconds" -gt 600 ] || [ "$instances" -lt 1 ] || [ "$instances" -gt 4 ] ||
   { [ "$backend" != sqlite ] && [ "$backend" != postgres ]; } ||
   { [ "$backend" = sqlite ] && [ "$instances" -ne 1 ]; }; then
  echo "$usage" >&2
  echo "  at most 600 s a run; 1 to 4 instances, on PostgreSQL only" >&2
  exit 2
fi

source "$here/common.sh"

work=$(mktemp -d)
server_pids=()
helper_pids=()
stop_servers() {
  [ ${#server_pids[@]} -gt 0 ] && kill "${server_pids[@]}" 2>/dev/null || true
  for pid in "${server_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  server_pids=()
}
finish() {
  [ ${#helper_pids[@]} -gt 0 ] && kill "${helper_pids[@]}" 2>/dev/null || true
  stop_servers
  [ "$backend" = postgres ] && postgres_stop
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

if [ "$backend" = postgres ]; then
  source "$here/postgres.sh"
  postgres_start "$work"
fi

# Fresh servers and a fresh database for each run, so that no run inherits another's tables.
run_number=0
start_servers() {
  stop_servers
  run_number=$((run_number + 1))
  if [ "$backend" = sqlite ]; then
    rm -f "$work"/scores.db*
    db=$work/scores.db
  else
    db=$(postgres_new_database "scores$run_number")
  fi
  ports=()
  for i in $(seq "$instances"); do
    start_brelloscore "$i" --db "$db" --secret "$work/secret" ||
      { echo "run-load.sh: the server did not start" >&2; cat "$work/log-$i" >&2; exit 1; }
    server_pids+=("$server_pid")
    ports+=("$port")
  done
}

stored_rows() {
  if [ "$backend" = sqlite ]; then
    sqlite3 "$db" 'SELECT count(*) FROM scores'
  else
    postgres_query "$db" 'SELECT count(*) FROM scores'
  fi
}

# Every SECONDS: the time, the stored scores, the size of SQLite's log and the load average.
sample_rows() {
  local start=$SECONDS
  for k in $(seq $((seconds / sample))); do
    local wait=$((start + k * sample - SECONDS))
    [ "$wait" -gt 0 ] && sleep "$wait"
    echo "$((SECONDS - start)) $(stored_rows) $(stat -c %s "$db-wal" 2>/dev/null || echo 0)" \
      "$(cut -d' ' -f1 /proc/loadavg)"
  done >"$work/samples"
}

printf '%8s %6s %9s %9s %9s %8s %8s' clients load pairs/s p50_ms p99_ms refused errors
[ "$idle$drip" != 00 ] && printf ' %14s' page_p99_ms
printf '\n'
status=0
for count in $clients; do
  start_servers
  load=$(cut -d' ' -f1 /proc/loadavg)
  helper_pids=()
  if [ "$idle$drip" != 00 ]; then
    "$run/brelloslowclients" --port "${ports[0]}" --idle "$idle" --drip "$drip" \
      --seconds $((seconds + 3)) >"$work/slow" &
    helper_pids+=($!)
    sleep 2
    wrk -t1 -c2 -d "${seconds}s" --latency --timeout 5s "http://127.0.0.1:${ports[0]}$page" \
      >"$work/page" 2>&1 &
    helper_pids+=($!)
  fi
  [ "$sample" -gt 0 ] && { sample_rows & helper_pids+=($!); }
  # The clients split between the servers; a server's wrk names its threads from 100 * i up.
  wrk_pids=()
  for i in $(seq "$instances"); do
    share=$(( count / instances + (i <= count % instances ? 1 : 0) ))
    [ "$share" -gt 0 ] || continue
    wrk -t $((share < 2 ? share : 2)) -c "$share" -d "${seconds}s" --timeout 5s \
      -s "$here/pair.lua" "http://127.0.0.1:${ports[i - 1]}" \
      -- "${protocol[@]}" $((100 * (i - 1))) >"$work/wrk$i" 2>&1 &
    wrk_pids+=($!)
  done
  wait "${wrk_pids[@]}" || true
  # pairs and pairs/s add up over the servers; p50 and p99 are the worse of their wrk runs.
  r_pairs=0 r_pairs_per_s=0 r_p50_ms=0 r_p99_ms=0 r_failed=0 r_errors=0
  for i in $(seq "${#wrk_pids[@]}"); do
    result=$(grep '^RESULT' "$work/wrk$i" || true)
    [ -n "$result" ] || { cat "$work/wrk$i" >&2; exit 1; }
    for field in ${result#RESULT }; do
      declare "w_${field%%=*}=${field#*=}"
    done
    r_pairs=$((r_pairs + w_pairs)) r_failed=$((r_failed + w_failed))
    r_errors=$((r_errors + w_errors)) r_pairs_per_s=$((r_pairs_per_s + w_pairs_per_s))
    r_p50_ms=$(awk -v a="$r_p50_ms" -v b="$w_p50_ms" 'BEGIN { print (a > b ? a : b) }')
    r_p99_ms=$(awk -v a="$r_p99_ms" -v b="$w_p99_ms" 'BEGIN { print (a > b ? a : b) }')
  done
  printf '%8s %6s %9s %9s %9s %8s %8s' "$count" "$load" "$r_pairs_per_s" "$r_p50_ms" "$r_p99_ms" \
    "$r_failed" "$r_errors"
  for pid in "${helper_pids[@]}"; do wait "$pid" || true; done
  helper_pids=()
  if [ "$idle$drip" != 00 ]; then
    printf ' %14s' "$(awk '$1 == "99%" { print $2 }' "$work/page")"
    printf '\n        %s' "$(cat "$work/slow")"
  fi
  printf '\n'
  if [ "$sample" -gt 0 ]; then
    awk -v period="$sample" '
      { rate = ($2 - rows) / period; rows = $2
        printf "        at %4d s: %8d stored, %6.0f pairs/s in the last %d s, log %.1f MiB, load %s\n",
               $1, $2, rate, period, $3 / 1048576, $4
        if (NR == 1) first = rate; last = rate
        if ($3 > biggest) biggest = $3 }
      END { if (NR < 2) exit 0
            printf "        last period %+.1f %% against the first; largest log %.1f MiB\n",
                   100 * (last - first) / first, biggest / 1048576
            exit (last < 0.9 * first || biggest >= 64 * 1048576) }' "$work/samples" || status=1
  fi
  # What the servers answered other than 200, by status and reason.
  cat "$work"/log-* | awk '$5 != 200 { $1 = $2 = $3 = $4 = ""; print }' | sort | uniq -c |
    sort -rn | head -5 | sed 's/^/        server: /'
  # Every score the servers answered OK is in the database, once, and no other is. wrk counts
  # fewer OKs by at most one a connection: those whose answer was on its way when the time ran out.
  stop_servers
  rows=$(stored_rows)
  server_oks=$(awk -v score="?${protocol[4]}" '$5 == 200 && index($4, score)' "$work"/log-* |
    wc -l)
  if [ "$rows" -ne "$server_oks" ] || [ "$r_pairs" -gt "$server_oks" ] ||
     [ "$r_pairs" -lt $((server_oks - count)) ]; then
    echo "        stored $rows, the servers answered OK $server_oks times, wrk saw $r_pairs" >&2
    status=1
  fi
  if [ "$r_pairs" -eq 0 ] || [ "$r_failed" -ne 0 ] || [ "$r_errors" -ne 0 ]; then
    status=1
  fi
done
exit $status
