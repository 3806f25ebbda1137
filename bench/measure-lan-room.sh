#!/usr/bin/env bash
# Builds the release configuration and plays a local-network room of PHONES blackjack-sim
# processes on loopback (a host and PHONES - 1 joiners) for ROUNDS rounds at TIME_SCALE times
# the table's pace: prints each joiner's bytes per round (its records both ways with their
# frame heads) and checks the histories. Then the relay's press-to-arrival latency through
# the host (lan-latency) with as many phones.
#   bench/measure-lan-room.sh [PHONES] [ROUNDS] [TIME_SCALE] [PRESSES]
set -euo pipefail
cd "$(dirname "$0")/.."
phones="${1:-5}"
rounds="${2:-200}"
scale="${3:-40}"
presses="${4:-600}"
cmake --preset release >/dev/null
cmake --build --preset release -j 3 --target blackjack-sim shared_history_check lan-latency \
  >/dev/null
LIMIT=$((rounds * 40 / scale + 120)) tests/app/lan_room_processes.sh \
  build/release/src/app/blackjack-sim build/release/tests/shared_history_check \
  build/release/lan-room "$rounds" "$scale" "$phones"
build/release/bench/lan-latency "$phones" "$presses"
