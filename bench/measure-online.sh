#!/usr/bin/env bash
# Builds the release configuration and measures blackjack-server under blackjack-load on
# loopback: one server thread, bot phones at human pace (each room plays real rounds of the
# shared host), press-to-broadcast percentiles, the server's CPU and memory per player.
#   bench/measure-online.sh [PLAYERS] [SECONDS] [SERVER THREADS]
set -euo pipefail
cd "$(dirname "$0")/.."
players=${1:-10000}
seconds=${2:-60}
threads=${3:-1}
cmake --preset release >/dev/null
cmake --build --preset release -j 6 --target blackjack-server blackjack-load >/dev/null
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
echo "command: blackjack-server --port 0 --threads $threads; blackjack-load --players $players --duration $seconds"
SERVER_THREADS=$threads exec tests/server/load_against_server.sh \
  build/release/src/app/blackjack-server build/release/src/app/blackjack-load \
  --players "$players" --duration "$seconds"
