# Sourced by the tests that need a blackjack-server of their own: `start_server SERVER OUTPUT
# [ARGS...]` starts it on a free loopback port with its first lines in OUTPUT, stops it when the
# script exits, and sets `port` and `pid`; it fails when the server does not say where it
# listens.
start_server() {
  local server=$1
  local output=$2
  shift 2
  "$server" --port 0 "$@" >"$output" 2>"${SERVER_LOG:-/dev/null}" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
  port=$(listening_port "$output" "the server")
}

# The port of a program whose first line in OUTPUT is "listening on PORT", waited for up to 5 s;
# fails naming WHO when no such line comes.
listening_port() {
  local output=$1
  local who=$2
  local found
  for _ in $(seq 100); do
    if [ -s "$output" ]; then break; fi
    sleep 0.05
  done
  found=$(awk 'NR==1 && $1=="listening" && $2=="on" {print $3}' "$output")
  if [ -z "$found" ]; then
    echo "$who did not say where it listens" >&2
    exit 1
  fi
  echo "$found"
}
