# A PostgreSQL 15 of the load runs' own, sourced by run-load.sh and faults.sh: a cluster made by
# initdb in a scratch folder, listening only on a unix socket in that folder (no TCP at all), run
# as the user nobody when the script runs as root (PostgreSQL refuses root). The password is in a
# password file, never on a command line. Commits are not waited for on disk
# (synchronous_commit=off), as SQLite's log with synchronous=NORMAL: a killed server loses
# nothing, a crash of the machine may lose the last commits.
#   postgres_start FOLDER            starts it; postgres_stop stops it (run-load.sh's trap does)
#   postgres_new_database NAME       prints the new database's postgresql:// address
#   postgres_query ADDRESS SQL       prints the answer, unaligned, without headings
postgres_binaries=/usr/lib/postgresql/15/bin
postgres_user=brello
postgres_pid=

as_postgres=()
[ "$(id -u)" = 0 ] && as_postgres=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)

postgres_start() {
  postgres_dir=$(mktemp -d "$1/postgres.XXXXXX")
  [ "$(id -u)" = 0 ] && chmod 711 "$1"
  (umask 077; head -c 24 /dev/urandom | base64 | tr -d '/+=' >"$postgres_dir/password")
  (umask 077; echo "*:*:*:$postgres_user:$(cat "$postgres_dir/password")" >"$1/pgpass")
  [ "$(id -u)" = 0 ] && chown -R nobody:nogroup "$postgres_dir"
  "${as_postgres[@]}" "$postgres_binaries/initdb" -D "$postgres_dir/data" -U "$postgres_user" \
    --auth=scram-sha-256 --pwfile="$postgres_dir/password" -E UTF8 --locale=C --no-sync \
    --no-instructions >"$postgres_dir/initdb.log" 2>&1 ||
    { cat "$postgres_dir/initdb.log" >&2; return 1; }
  "${as_postgres[@]}" "$postgres_binaries/postgres" -D "$postgres_dir/data" -c listen_addresses= \
    -c unix_socket_directories="$postgres_dir" -c synchronous_commit=off \
    >"$postgres_dir/postgres.log" 2>&1 &
  postgres_pid=$!
  postgres_passfile=$1/pgpass
  for _ in $(seq 300); do
    "$postgres_binaries/pg_isready" -q -h "$postgres_dir" && return 0
    kill -0 "$postgres_pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$postgres_dir/postgres.log" >&2
  return 1
}

postgres_stop() {
  [ -n "$postgres_pid" ] || return 0
  kill -INT "$postgres_pid" 2>/dev/null || true # a fast shutdown: ends every session and stops
  wait "$postgres_pid" 2>/dev/null || true
  postgres_pid=
}

postgres_address() {
  echo "postgresql:///$1?host=$postgres_dir&user=$postgres_user&passfile=$postgres_passfile"
}

postgres_query() {
  psql -X -q -A -t -v ON_ERROR_STOP=1 -d "$1" -c "$2"
}

postgres_new_database() {
  postgres_query "$(postgres_address postgres)" "CREATE DATABASE $1" >/dev/null
  postgres_address "$1"
}
