#!/usr/bin/env bash
# Faults of a local-network room of blackjack-sim processes on loopback:
# 1. a joiner killed with SIGKILL is ejected, the others play on, and the joiner run again
#    with its resume token sits at its seat again: a round its seat was dealt into and played
#    out without it is settled to it once when it is back (a win paid, a loss kept), and it
#    plays on from there: every history passes the rules, the balance follows on across each
#    kill, the settlements taken while away are those the other phones showed, and all agree;
# 2. the host killed: every joiner says its room is gone and ends (status 3) at once.
# Every process started here is stopped on exit.
# Arguments: SIM CHECKER FOLDER
set -u
. "$(dirname "$0")/lan_room_common.sh"
sim=$1 checker=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
pids=()
cleanup() { for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done; }
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() {
  echo "$1"
  tail -n 5 "$work"/*/*.err 2>/dev/null
  exit 1
}

# Starts a host in folder $1 for $2 rounds; sets host_pid and port.
start_host() {
  mkdir -p "$work/$1"
  "$sim" --lan-host --port 0 --time-scale 40 --rounds "$2" --seed 5 \
    --history "$work/$1/phone1.jsonl" >"$work/$1/host.out" 2>"$work/$1/host.err" &
  host_pid=$!
  pids+=("$host_pid")
  port=$(room_port "$work/$1/host.out") || fail "the host did not open its room"
}

# Starts joiner $2 in folder $1 for $3 rounds (more arguments follow); sets joiner_pid.
start_joiner() {
  local folder=$1 phone=$2 rounds=$3
  shift 3
  "$sim" --lan-join "127.0.0.1:$port" --phone "$phone" --rounds "$rounds" \
    --seed 5 --history "$work/$folder/phone$phone.jsonl" "$@" \
    >>"$work/$folder/phone$phone.out" 2>>"$work/$folder/phone$phone.err" &
  joiner_pid=$!
  pids+=("$joiner_pid")
}

rounds_in() {
  local count
  count=$(grep -c '"table_round"' "$1" 2>/dev/null)
  echo "${count:-0}"
}
balance_after() { sed -n 's/.*"balance_after":\([0-9]*\).*/\1/p' "$1" | tail -n 1; }
balance_before() { sed -n 's/.*"balance_before":\([0-9]*\).*/\1/p' "$1" | head -n 1; }

# 1. A joiner killed and resumed, again and again until a kill has caught its hand in play
#    (the host holds the seat and its table settles it while the phone is gone) and a win has
#    been paid that way, or the attempts run out.
start_host resume 100000
start_joiner resume 2 100000
second=$joiner_pid
start_joiner resume 3 100000 --resume-file "$work/resume/phone3.token"
cuts=()    # phone 3's history lines at each kill
held=0     # kills that caught phone 3's seat in a round
for attempt in $(seq 1 16); do
  wanted=$(($(rounds_in "$work/resume/phone3.jsonl") + 2))
  for _ in $(seq 1 300); do
    [ "$(rounds_in "$work/resume/phone3.jsonl")" -ge "$wanted" ] && break
    sleep 0.1
  done
  [ "$(rounds_in "$work/resume/phone3.jsonl")" -ge "$wanted" ] ||
    fail "phone 3 settled no rounds (attempt $attempt)"
  [ -s "$work/resume/phone3.token" ] || fail "phone 3 kept no resume token"
  # Anywhere in the next round or so.
  sleep "0.$(printf '%03d' $((RANDOM % 600)))"
  kill -9 "$joiner_pid"
  wait "$joiner_pid" 2>/dev/null
  cuts+=("$(wc -l <"$work/resume/phone3.jsonl")")
  [ "${#cuts[@]}" -eq 1 ] && second_at_kill=$(rounds_in "$work/resume/phone2.jsonl")
  held=$(grep -c 'seat 2 is held until the round ends' "$work/resume/host.err")
  sleep 0.5
  start_joiner resume 3 100000 --resume-file "$work/resume/phone3.token"
  grep -q '"settled_away":{[^}]*}' "$work/resume/phone3.jsonl" 2>/dev/null &&
    awk -F'"bets":|,"payout":|}' '/settled_away/ { if ($3 + 0 > $2 + 0) won = 1 } END { exit !won }' \
      "$work/resume/phone3.jsonl" && break
done
# Two more rounds for phone 3 back at its seat; then the room ends.
wanted=$(($(rounds_in "$work/resume/phone3.jsonl") + 2))
for _ in $(seq 1 300); do
  [ "$(rounds_in "$work/resume/phone3.jsonl")" -ge "$wanted" ] && break
  sleep 0.1
done
status=0
for pid in "$host_pid" "$second" "$joiner_pid"; do
  kill -0 "$pid" 2>/dev/null || { echo "a phone of the resumed room ended early"; status=1; }
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
done
[ "$(rounds_in "$work/resume/phone2.jsonl")" -gt "$second_at_kill" ] ||
  { echo "phone 2 did not play on after phone 3 was killed"; status=1; }
[ "$held" -gt 0 ] || { echo "no kill caught phone 3 in a round"; status=1; }
grep -q 'is back' "$work/resume/host.err" || { echo "phone 3 did not get its seat back"; status=1; }
away=$(grep -c '"settled_away"' "$work/resume/phone3.jsonl")
paid=$(grep -c 'settled while it was gone' "$work/resume/host.err")
[ "$away" -gt 0 ] || { echo "no round was settled for phone 3 while it was gone"; status=1; }
[ "$away" -eq "$paid" ] || { echo "phone 3 took $away settlements of the $paid sent"; status=1; }
won=$(awk -F'"bets":|,"payout":|}' '/settled_away/ { if ($3 + 0 > $2 + 0) n++ } END { print n + 0 }' \
  "$work/resume/phone3.jsonl")
echo "phone 3: ${#cuts[@]} kills, $held in a round, $away settled while gone ($won won)"
# Phone 3's history in parts, one per run, each checked with the others' whole histories; the
# balance follows on from each part to the next.
from=1
cuts+=("$(wc -l <"$work/resume/phone3.jsonl")")
for part in $(seq 0 $((${#cuts[@]} - 1))); do
  folder="$work/part$part"
  mkdir -p "$folder"
  cp "$work/resume/phone1.jsonl" "$work/resume/phone2.jsonl" "$folder/"
  sed -n "${from},${cuts[$part]}p" "$work/resume/phone3.jsonl" >"$folder/phone3.jsonl"
  from=$((cuts[part] + 1))
  "$checker" "$folder" 3 >"$folder/check.out" || { cat "$folder/check.out"; status=1; }
  if [ "$part" -gt 0 ] && [ -s "$folder/phone3.jsonl" ] && [ -s "$work/part$((part - 1))/phone3.jsonl" ] &&
    [ "$(balance_after "$work/part$((part - 1))/phone3.jsonl")" != "$(balance_before "$folder/phone3.jsonl")" ]; then
    echo "phone 3's balance did not follow on across kill $part"
    status=1
  fi
done
seated=$(grep -c '"seat":2,"local":true' "$work/part$((${#cuts[@]} - 1))/phone3.jsonl")
[ "$seated" -gt 0 ] || { echo "phone 3 played no round at seat 2 after its last return"; status=1; }

# 2. The host killed.
start_host hostkill 1000
start_joiner hostkill 2 1000
first=$joiner_pid
start_joiner hostkill 3 1000
for _ in $(seq 1 300); do
  [ "$(rounds_in "$work/hostkill/phone2.jsonl")" -ge 3 ] && break
  sleep 0.1
done
kill -9 "$host_pid"
wait "$host_pid" 2>/dev/null
for pid in "$first" "$joiner_pid"; do
  wait "$pid"
  code=$?
  [ "$code" -eq 3 ] || { echo "a joiner of the killed host ended with $code, not 3"; status=1; }
done
grep -q 'the connection to the room was lost' "$work/hostkill/phone2.err" ||
  { echo "phone 2 did not say its room is gone"; status=1; }
pids=()
exit $status
