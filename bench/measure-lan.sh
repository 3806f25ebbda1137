#!/usr/bin/env bash
# Builds the release configuration and measures the local-network relay over loopback:
# press-to-arrival latency on the other phones and the bytes they receive.
#   bench/measure-lan.sh [PHONES] [PRESSES]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j 6 --target lan-latency >/dev/null
exec build/release/bench/lan-latency "${1:-5}" "${2:-600}"
