#!/usr/bin/env bash
# Builds the release configuration and measures, over loopback TCP, the time from a player's
# press on its own table to the other phones' tables showing it, in a room of PHONES whole
# phones playing ROUNDS rounds at TIME_SCALE times the table's pace; with each joiner's bytes
# per round.
#   bench/measure-lan-press.sh [PHONES] [ROUNDS] [TIME_SCALE]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j 3 --target lan-press-latency >/dev/null
exec build/release/bench/lan-press-latency "${1:-5}" "${2:-150}" "${3:-40}"
