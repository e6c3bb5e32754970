#!/usr/bin/env bash
# Runs the game's pair of requests (server/load/pair.lua) with wrk against a fresh score server on
# loopback, for each client count in turn, and prints pairs/s and the latency of its requests.
#   run-load.sh [--clients "1 8 32 128"] [--seconds 30] [--slow IDLE DRIP] [--run DIR]
# --run names the folder that holds brelloscore and brelloslowclients (build/run).
# --slow holds IDLE idle and DRIP slow-drip connections open beside each run
# (brelloslowclients) and measures the world page's latency beside the load as well.
# Everything runs on 127.0.0.1 and stops by itself; the server and its database are removed at
# the end. "refused" counts answers other than OK, "errors" broken connections and time-outs
# (5 s). Fails when a run stored no score, or on any refusal or error.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
run=$source_dir/build/run
clients="1 8 32 128"
seconds=30
idle=0
drip=0
while [ $# -gt 0 ]; do
  case "$1" in
    --clients) clients=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --slow) idle=$2; drip=$3; shift 3 ;;
    --run) run=$2; shift 2 ;;
    *) echo "usage: $0 [--clients \"1 8 32 128\"] [--seconds 30] [--slow IDLE DRIP] [--run DIR]" >&2
       exit 2 ;;
  esac
done
if [ "$seconds" -gt 600 ]; then
  echo "run-load.sh: at most 600 s a run" >&2
  exit 2
fi

# The protocol's words, from the one header that the game and the server share.
header=$source_dir/src/records/SubmissionFormat.h
word() { sed -n "s/^inline constexpr std::string_view $1 = \"\(.*\)\";/\1/p" "$header"; }
key=$(sed -n "s/^inline constexpr char SubmitKey = '\(.\)';/\1/p" "$header")
path=$(word SubmitPath)
protocol=("$(word SubmitAlphabet)" "$key" "$path" "$(word VersionQuery)" "$(word ScoreQueryPrefix)")
page="$path?$(word WorldPageQuery)"

work=$(mktemp -d)
server_pid=
slow_pid=
finish() {
  [ -n "$slow_pid" ] && kill "$slow_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# A fresh server and database for each run, so that no run inherits another's tables.
start_server() {
  [ -n "$server_pid" ] && kill "$server_pid" && wait "$server_pid" || true
  rm -f "$work"/scores.db* "$work/out" "$work/log"
  "$run/brelloscore" --db "$work/scores.db" --port 0 --trust-proxy 127.0.0.1 \
    >"$work/out" 2>"$work/log" &
  server_pid=$!
  for _ in $(seq 50); do
    grep -q listening "$work/out" 2>/dev/null && break
    sleep 0.1
  done
  port=$(sed -n 's/^brelloscore listening on .* port \([0-9]*\)$/\1/p' "$work/out")
  [ -n "$port" ] || { echo "run-load.sh: the server did not start" >&2; exit 1; }
  url="http://127.0.0.1:$port"
}

printf '%8s %9s %9s %9s %8s %8s' clients pairs/s p50_ms p99_ms refused errors
[ "$idle$drip" != 00 ] && printf ' %14s' page_p99_ms
printf '\n'
status=0
for count in $clients; do
  start_server
  threads=$(( count < 2 ? count : 2 ))
  if [ "$idle$drip" != 00 ]; then
    "$run/brelloslowclients" --port "$port" --idle "$idle" --drip "$drip" \
      --seconds $(( seconds + 3 )) >"$work/slow" &
    slow_pid=$!
    sleep 2
    wrk -t1 -c2 -d "${seconds}s" --latency --timeout 5s "$url$page" >"$work/page" 2>&1 &
    page_pid=$!
  fi
  wrk -t "$threads" -c "$count" -d "${seconds}s" --timeout 5s -s "$here/pair.lua" "$url" \
    -- "${protocol[@]}" >"$work/wrk" 2>&1 || true
  result=$(grep '^RESULT' "$work/wrk" || true)
  if [ -z "$result" ]; then
    cat "$work/wrk" >&2
    exit 1
  fi
  for field in ${result#RESULT }; do
    declare "r_${field%%=*}=${field#*=}"
  done
  failures=$(( r_failed + r_errors ))
  printf '%8s %9s %9s %9s %8s %8s' "$count" "$r_pairs_per_s" "$r_p50_ms" "$r_p99_ms" "$r_failed" \
    "$r_errors"
  if [ "$idle$drip" != 00 ]; then
    wait "$page_pid" || true
    wait "$slow_pid" || true
    slow_pid=
    printf ' %14s' "$(awk '$1 == "99%" { print $2 }' "$work/page")"
    printf '\n        %s' "$(cat "$work/slow")"
  fi
  printf '\n'
  # What the server answered other than 200, by status and reason.
  awk '$5 != 200 { $1 = $2 = $3 = $4 = ""; print }' "$work/log" | sort | uniq -c | sort -rn |
    head -5 | sed 's/^/        server: /'
  if [ "$r_pairs" -eq 0 ] || [ "$failures" -ne 0 ]; then
    status=1
  fi
done
exit $status
