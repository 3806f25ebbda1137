#!/usr/bin/env bash
# A simulated history passes blackjack-verify; one changed seed digit fails it with a line
# naming the round; a file that cannot be read exits 2.
set -euo pipefail
sim="$1"
verify="$2"
work="$3"
rm -rf "$work" && mkdir -p "$work"

"$sim" --rounds 200 --seed 5 --policy random --history "$work/history.jsonl" >/dev/null
summary=$("$verify" "$work/history.jsonl")
if [ "$summary" != "checked 200 rounds: 200 sound, 0 failed" ]; then
  echo "a sound history was not passed: $summary"
  exit 1
fi

# The first round's seed, its first hex digit changed.
first=$(head -n 1 "$work/history.jsonl" | sed 's/.*"server_seed":"\(.\).*/\1/')
other=0
if [ "$first" = 0 ]; then
  other=1
fi
sed "1s/\"server_seed\":\"$first/\"server_seed\":\"$other/" "$work/history.jsonl" >"$work/tampered.jsonl"
set +e
report=$("$verify" "$work/tampered.jsonl")
status=$?
set -e
if [ "$status" -ne 1 ] || ! grep -q '^round 1: the server seed does not hash to the commitment$' <<<"$report" ||
  ! grep -q '^checked 200 rounds: 199 sound, 1 failed$' <<<"$report"; then
  echo "a tampered history was not caught (exit $status): $report"
  exit 1
fi

set +e
"$verify" "$work/missing.jsonl" 2>/dev/null
status=$?
set -e
if [ "$status" -ne 2 ]; then
  echo "a missing file exited $status, not 2"
  exit 1
fi
echo "verify: sound, tampered and missing histories answered as expected"
