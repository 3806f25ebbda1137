#!/usr/bin/env bash
# Every phone's history of a simulated shared table passes blackjack-verify, round by round,
# each round carrying its proof.
set -euo pipefail
sim="$1"
verify="$2"
work="$3"
rounds="$4"
rm -rf "$work" && mkdir -p "$work"

"$sim" --players 5 --rounds "$rounds" --seed 7 --policy random --history "$work" >/dev/null
for phone in 1 2 3 4 5; do
  file="$work/phone$phone.jsonl"
  if [ "$(grep -c '"round":' "$file")" -ne "$(grep -c '"fair":' "$file")" ]; then
    echo "phone $phone: a round without its proof"
    exit 1
  fi
  if ! report=$("$verify" "$file"); then
    echo "phone $phone's history failed: $report"
    exit 1
  fi
  echo "phone $phone: $report"
done
