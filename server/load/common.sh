# What run-load.sh and faults.sh share: the protocol's words, and starting a score server.

# The protocol's words, from the one header that the game and the server share: pair.lua's
# arguments, and the world page's address.
header=$source_dir/src/records/SubmissionFormat.h
word() { sed -n "s/^inline constexpr std::string_view $1 = \"\(.*\)\";/\1/p" "$header"; }
key=$(sed -n "s/^inline constexpr char SubmitKey = '\(.\)';/\1/p" "$header")
path=$(word SubmitPath)
protocol=("$(word SubmitAlphabet)" "$key" "$path" "$(word VersionQuery)" "$(word ScoreQueryPrefix)")
page="$path?$(word WorldPageQuery)"

# start_brelloscore NAME ARGUMENT...: starts brelloscore on a free loopback port with the
# arguments, its output in $work/out-NAME and its log in $work/log-NAME; sets server_pid and port.
# Returns 1 when it does not listen within 10 s.
start_brelloscore() {
  local name=$1
  shift
  "$run/brelloscore" --port 0 --trust-proxy 127.0.0.1 "$@" >"$work/out-$name" 2>"$work/log-$name" &
  server_pid=$!
  port=
  for _ in $(seq 100); do
    port=$(sed -n 's/^brelloscore listening on .* port \([0-9]*\)$/\1/p' "$work/out-$name")
    [ -n "$port" ] && return 0
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}

