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
  for _ in $(seq 100); do
    if [ -s "$output" ]; then break; fi
    sleep 0.05
  done
  port=$(awk 'NR==1 && $1=="listening" && $2=="on" {print $3}' "$output")
  if [ -z "$port" ]; then
    echo "the server did not say where it listens" >&2
    exit 1
  fi
}
