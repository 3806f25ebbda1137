#!/usr/bin/env bash
# Faults of a local-network room of blackjack-sim processes on loopback:
# 1. a joiner killed with SIGKILL is ejected, the others play on, and the joiner run again
#    with its resume token sits at its seat again and plays on from its settled balance: every
#    history passes the rules, the balance follows on across the kill, and all agree;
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

# 1. A joiner killed and resumed.
start_host resume 40
start_joiner resume 2 40
second=$joiner_pid
start_joiner resume 3 40 --resume-file "$work/resume/phone3.token"
for _ in $(seq 1 300); do
  [ "$(rounds_in "$work/resume/phone3.jsonl")" -ge 5 ] && break
  sleep 0.1
done
[ "$(rounds_in "$work/resume/phone3.jsonl")" -ge 5 ] || fail "phone 3 settled no rounds"
[ -s "$work/resume/phone3.token" ] || fail "phone 3 kept no resume token"
kill -9 "$joiner_pid"
wait "$joiner_pid" 2>/dev/null
killed_after=$(wc -l <"$work/resume/phone3.jsonl")
sleep 1
start_joiner resume 3 40 --resume-file "$work/resume/phone3.token"
status=0
for pid in "$host_pid" "$second" "$joiner_pid"; do
  wait "$pid" || { echo "a phone of the resumed room ended with $?"; status=1; }
done
grep -q 'is held until the round ends\|phone [0-9]* left the table' "$work/resume/host.err" ||
  { echo "the host never saw phone 3 go"; status=1; }
grep -q 'is back' "$work/resume/host.err" || { echo "phone 3 did not get its seat back"; status=1; }
# Phone 3's history in two parts, the runs before and after the kill, each with the others'.
for part in before after; do
  mkdir -p "$work/$part"
  cp "$work/resume/phone1.jsonl" "$work/resume/phone2.jsonl" "$work/$part/"
done
head -n "$killed_after" "$work/resume/phone3.jsonl" >"$work/before/phone3.jsonl"
tail -n +"$((killed_after + 1))" "$work/resume/phone3.jsonl" >"$work/after/phone3.jsonl"
seated=$(grep -c '"seat":2,"local":true' "$work/after/phone3.jsonl")
[ "$seated" -gt 0 ] || { echo "phone 3 played no round at seat 2 after its return"; status=1; }
echo "phone 3: $killed_after lines before the kill, $seated rounds at its seat after it"
if [ "$(balance_after "$work/before/phone3.jsonl")" != "$(balance_before "$work/after/phone3.jsonl")" ]; then
  echo "phone 3's balance did not follow on across the kill"
  status=1
fi
"$checker" "$work/before" 3 || status=1
"$checker" "$work/after" 3 || status=1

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
