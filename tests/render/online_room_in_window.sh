#!/usr/bin/env bash
# Plays a round of an online room in the real window on a virtual display: a blackjack-server of
# the test's own on a free loopback port runs its rooms SCALE times faster than real time, and
# the game, told the server's address by its settings file, goes from the main menu's
# Multiplayer choice through the lobby's first table to a room of that level. The player
# closes the welcome note, takes the middle seat, bets 100 and deals, and hits, then stands, in
# the turn. The stored history must hold the one round, settled by the rules, and the stored
# balance must be the one it ends on: the first-run coins and the daily bonus, less the bet,
# plus what the round paid.
# Usage: online_room_in_window.sh BLACKJACK BLACKJACK_SERVER CHECKER WORK_FOLDER [SCALE]
set -euo pipefail
game=$1
server=$2
checker=$3
work=$4
scale=${5:-2}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work/config/blackjack" "$work/history"
cd "$work"

source "$here/../support/start_server.sh"
SERVER_LOG="$work/server.log" start_server "$server" "$work/server.out" --address 127.0.0.1 \
  --threads 1 --time-scale "$scale"
printf '{"gameServer":"ws://127.0.0.1:%s/"}\n' "$port" >config/blackjack/settings.json

# Script times are real seconds; the room's clock, and the table's once it is in the room, run
# SCALE (2) times faster. The room opens when the player enters, at about 3.5 s; betting opens
# 2 s later, and the round is dealt when that 5 s window closes, at about 10.5 s. The turn comes
# once the deal is shown, or once the insurance offer of a dealt ace ends 3.3 s after the deal,
# and lasts 4.8 s from the deal (4.5 s from the offer's end). So the first Hit is taken in a
# turn without the offer and the second in either, and the Stands only in a turn after the
# offer; presses outside the seat's turn are not taken.
cat > online.script <<'SCRIPT'
1.0 expect-scene StartScene
1.0 tap MultiPlayerButton
2.0 expect-scene LevelScene
# A fresh data folder is a first day: the daily bonus stands over the lobby.
2.0 tap AcceptButton
2.5 tap LevelButtonNovice
3.5 expect-scene BlackJackMultiplayer
4.0 key Return
# The middle seat.
4.5 click 400 361
6.0 key 3
6.5 key Space
6.6 screenshot bet.png
13.0 key H
14.5 key H
16.1 key S
16.8 key S
17.5 screenshot played.png
24.0 expect-scene BlackJackMultiplayer
SCRIPT
export SDL_AUDIODRIVER=dummy
# As in play_round_in_window.sh: the X libraries' own allocations are not this run's concern.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
XDG_CONFIG_HOME="$work/config" timeout 90 xvfb-run -a "$game" --window-size 800x480 \
  --data-dir "$work/data" --scene StartScene --script online.script >game.log 2>&1 || {
  tail -n 30 game.log
  exit 1
}

"$game" --data-dir "$work/data" --export-history history.jsonl
cp history.jsonl history/phone1.jsonl
"$checker" history 1
stored=$(sqlite3 data/preferences.sqlite3 "SELECT value FROM preferences WHERE key='CoinsCount'")
python3 - history.jsonl "$stored" <<'CHECK'
import json, sys

def is_blackjack(cards):
    # Cards are [suit, rank] with rank 1 the ace and 10 to 13 the tens.
    values = [11 if rank == 1 else min(rank, 10) for _, rank in cards]
    return len(cards) == 2 and sum(values) == 21

entries = [json.loads(line) for line in open(sys.argv[1])]
rounds = [e for e in entries if "table_round" in e]
assert len(rounds) == 1, f"expected one online round, found {len(rounds)}"
entry = rounds[0]
mine = [p for p in entry["players"] if p["local"]]
assert len(mine) == 1 and mine[0]["seat"] == 2, entry["players"]
hand = mine[0]["hands"][0]
plays = [a for a in hand["actions"] if not a.startswith("insurance")]
no_turn = is_blackjack(hand["cards"]) or is_blackjack(entry["dealer"]["cards"][:2])
assert hand["bet"] == 100, hand
if no_turn:
    assert plays == [], hand
else:
    # Hits, then a stand unless a hit ended the hand: a decision taken in the seat's turn.
    hits = [a for a in plays if a == "hit"]
    assert plays and plays in (hits, hits + ["stand"]) and len(hits) <= 2, hand
assert len(hand["settlements"]) == 1, hand
paid = hand["settlements"][0]["payout"]
insured = mine[0]["insurance"]
change = entry["balance_after"] - entry["balance_before"]
# The stake (and any insurance) left the balance when placed; the payout returned.
assert change == paid - 100 - insured, (change, paid, insured, entry)
stored = int(sys.argv[2])
assert stored == entry["balance_after"], (stored, entry["balance_after"])
print(f"an online round at seat 2: {plays} {hand['settlements'][0]['status']}, "
      f"balance {entry['balance_before']} -> {entry['balance_after']}, stored {stored}")
CHECK
