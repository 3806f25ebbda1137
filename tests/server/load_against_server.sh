#!/usr/bin/env bash
# Starts a blackjack-server of its own on a free loopback port, runs blackjack-load against
# it with the given arguments, stops the server and passes on the load's verdict.
set -euo pipefail
server=$1
load=$2
shift 2
output=$(mktemp)
"$server" --port 0 --threads 1 >"$output" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -f "$output"' EXIT
for _ in $(seq 100); do
  if [ -s "$output" ]; then break; fi
  sleep 0.05
done
port=$(awk 'NR==1 && $1=="listening" && $2=="on" {print $3}' "$output")
if [ -z "$port" ]; then
  echo "the server did not say where it listens" >&2
  exit 1
fi
"$load" --url "ws://127.0.0.1:$port/" --server-pid "$pid" "$@"
