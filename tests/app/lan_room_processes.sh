#!/usr/bin/env bash
# A local-network room of blackjack-sim processes on loopback: a host and PHONES - 1 joiners
# play ROUNDS rounds at a fast game clock, and their histories must pass the history checker
# and agree round by round. Every process started here is stopped on exit.
# Arguments: SIM CHECKER FOLDER [ROUNDS] [TIME_SCALE] [PHONES]
set -u
. "$(dirname "$0")/lan_room_common.sh"
sim=$1 checker=$2 work=$3
rounds=${4:-40}
scale=${5:-40}
phones=${6:-4}
limit=${LIMIT:-240}  # seconds any one process may take
rm -rf "$work" && mkdir -p "$work"
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done; }
trap cleanup EXIT
trap 'exit 1' INT TERM

timeout -s KILL "$limit" "$sim" --lan-host --port 0 --time-scale "$scale" --rounds "$rounds" \
  --seed "${SEED:-11}" --history "$work/phone1.jsonl" >"$work/host.out" 2>"$work/host.err" &
pids+=($!)
if ! port=$(room_port "$work/host.out"); then
  echo "the host did not open its room"
  cat "$work/host.err"
  exit 1
fi
for phone in $(seq 2 "$phones"); do
  timeout -s KILL "$limit" "$sim" --lan-join "127.0.0.1:$port" --phone "$phone" \
    --rounds "$rounds" --seed "${SEED:-11}" --history "$work/phone$phone.jsonl" \
    >"$work/phone$phone.out" 2>"$work/phone$phone.err" &
  pids+=($!)
done
status=0
for index in "${!pids[@]}"; do
  if ! wait "${pids[$index]}"; then
    echo "phone $((index + 1)) failed:"
    tail -5 "$work/phone$((index + 1)).err" "$work/host.err" 2>/dev/null
    status=1
  fi
done
pids=()
for phone in $(seq 2 "$phones"); do
  sed -n "s/^message bytes per round: /phone $phone: bytes per round /p" "$work/phone$phone.out"
done
"$checker" "$work" "$phones" || status=1
exit $status
