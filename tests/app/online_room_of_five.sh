#!/usr/bin/env bash
# Five headless phones at one room of a blackjack-server of the test's own on a free loopback
# port: they play ROUNDS rounds through their tables' online sessions, then every phone's
# history is held against the rules and the others' (round by round) and passes
# blackjack-verify. A second run, of at most three rounds, joins a private room by its id, its
# bots betting the minimum and standing (private rooms bet from 10000: random stakes of up to
# a phone's whole balance leave it short within a few rounds). With CUT_EVERY
# the phones reach the server through a relay that ends every connection each CUT_EVERY
# seconds: each phone must take its seat back by itself, and the histories still agree.
# Usage: online_room_of_five.sh SERVER SIM CHECK VERIFY WORK ROUNDS [SCALE] [POLICY] [CUT_EVERY]
set -euo pipefail
server=$1
sim=$2
check=$3
verify=$4
work=$5
rounds=$6
scale=${7:-10}
# The bots' play: "random" hits, doubles and splits at random; "stand" only bets and stands.
policy=${8:-random}
cut_every=${9:-}
rm -rf "$work" && mkdir -p "$work"

support="$(dirname "$0")/../support"
source "$support/start_server.sh"
SERVER_LOG="$work/server.log" start_server "$server" "$work/server.out" --threads 1 \
  --time-scale "$scale"
if [ -n "$cut_every" ]; then
  python3 "$support/cutting_proxy.py" "$port" "$cut_every" >"$work/proxy.out" &
  proxy=$!
  trap 'kill "$proxy" "$pid" 2>/dev/null || true; wait "$proxy" "$pid" 2>/dev/null || true' EXIT
  port=$(listening_port "$work/proxy.out" "the relay")
fi

play() {
  local folder=$1
  local rounds=$2
  shift 2
  if ! "$sim" --online "ws://127.0.0.1:$port/" --players 5 --rounds "$rounds" --seed 11 \
    --history "$work/$folder" "$@" >"$work/$folder.out" 2>"$work/$folder.log"; then
    echo "the phones did not finish $rounds rounds:" >&2
    cat "$work/$folder.out" >&2
    tail -20 "$work/$folder.log" >&2
    exit 1
  fi
  "$check" "$work/$folder" 5
  for phone in 1 2 3 4 5; do
    file="$work/$folder/phone$phone.jsonl"
    if [ "$(grep -c '"table_round":' "$file")" -lt "$rounds" ]; then
      echo "$folder phone $phone settled fewer than $rounds rounds" >&2
      exit 1
    fi
    "$verify" "$file" >/dev/null
  done
  if [ -n "$cut_every" ]; then
    local back
    back=$(grep -c "took the seat back" "$work/$folder.log" || true)
    if [ "$back" -lt 5 ]; then
      echo "$folder: the phones took their seats back $back times, not once each at least" >&2
      exit 1
    fi
    echo "$folder: seats taken back $back times"
  fi
  echo "$folder: $(grep 'shared rounds:' "$work/$folder.out")"
}

play public "$rounds" --policy "$policy"
play private "$((rounds < 3 ? rounds : 3))" --policy stand --room 31337
