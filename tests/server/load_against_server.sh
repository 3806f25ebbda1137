#!/usr/bin/env bash
# Starts a blackjack-server of its own on a free loopback port, runs blackjack-load against
# it with the given arguments, stops the server and passes on the load's verdict.
set -euo pipefail
server=$1
load=$2
shift 2
output=$(mktemp)
source "$(dirname "$0")/../support/start_server.sh"
start_server "$server" "$output" --threads "${SERVER_THREADS:-1}"
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -f "$output"' EXIT
"$load" --url "ws://127.0.0.1:$port/" --server-pid "$pid" "$@"
