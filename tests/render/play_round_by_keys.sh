#!/usr/bin/env bash
# Plays a whole round of the single-player table from the keyboard alone, in the real window
# on a virtual display: key 3 bets the third chip from the smallest (100), Space deals,
# H hits and S stands. The seed deals 5 and 5 against the dealer's 5, and the hit a 9. The
# stored hand history must then hold that round, settled, with the hit and the stand.
# Usage: play_round_by_keys.sh BLACKJACK WORK_FOLDER
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
cat > keys.script <<'SCRIPT'
2.0 key 3
2.3 key Space
5.0 key H
6.5 key S
13.0 screenshot settled.png
SCRIPT
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb-run -a "$game" --seed 2 --data-dir "$work/data" --scene BlackJackSinglePlayer --script keys.script
"$game" --data-dir "$work/data" --export-history history.jsonl
test -s settled.png
python3 - history.jsonl <<'CHECK'
import json, sys
rounds = [json.loads(line) for line in open(sys.argv[1]) if '"balance_before"' in line]
assert len(rounds) == 1, f"expected one settled round, found {len(rounds)}"
hand = rounds[0]["players"][0]["hands"][0]
assert hand["bet"] == 100, hand
assert hand["actions"] == ["hit", "stand"], hand["actions"]
assert len(hand["cards"]) == 3 and hand["settlements"], hand
print("a round played by keys:", hand["actions"], hand["settlements"][0]["status"])
CHECK
