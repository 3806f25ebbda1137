#!/usr/bin/env bash
# Plays a shared round in the practice room in the real window on a virtual display: the
# main menu's Local Network choice leads to the lobby, whose table button opens the
# local-network lobby, and its "Play with bots" opens the table with three bots. The player
# closes the welcome note, takes the free middle seat, bets 100 and deals, and stands when the
# turn comes. The screenshots once everybody has bet and once the cards are dealt must show
# the bots' bets and cards, and the stored hand history the round of all four seats, settled.
# Usage: play_practice_room_in_window.sh BLACKJACK CHECKER WORK_FOLDER
set -euo pipefail
game=$1
checker=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
cat > practice.script <<'SCRIPT'
1.0 expect-scene StartScene
1.0 tap WifiButton
2.0 expect-scene LevelScene
# A fresh data folder is a first day: the daily bonus stands over the lobby.
2.0 tap AcceptButton
2.5 tap LevelButtonNovice
3.5 expect-scene BlackJackWifiMultiplayer
4.0 tap PlayWithBotsButton
4.5 expect-scene BlackJackMultiplayer
5.5 key Return
# The middle seat, where the table leaves it free for the player.
6.0 click 400 361
# Betting opens 4 s after the table starts; the bots bet a second later.
9.0 key 3
11.5 screenshot bets.png
12.0 key Space
# The host deals when the 10 s window closes, half a second a card.
25.5 screenshot dealt.png
# Stand is offered only in the player's turn; a press before it is not taken.
26.5 key S
28.5 key S
30.5 key S
32.5 key S
34.5 key S
42.5 expect-scene BlackJackMultiplayer
SCRIPT
export SDL_AUDIODRIVER=dummy
# As in play_round_in_window.sh: the X libraries' own allocations are not this run's concern.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# Clicks are window pixels of the table at its own size; the seed fixes cards and bots.
xvfb-run -a "$game" --seed 3 --window-size 800x480 --data-dir "$work/data" --scene StartScene \
  --script practice.script
"$checker" bets.png dealt.png
"$game" --data-dir "$work/data" --export-history history.jsonl
python3 - history.jsonl <<'CHECK'
import json, sys
rounds = [json.loads(line) for line in open(sys.argv[1]) if '"table_round"' in line]
assert len(rounds) == 1, f"expected one shared round, found {len(rounds)}"
seats = {p["seat"]: p for p in rounds[0]["players"]}
assert sorted(seats) == [0, 1, 2, 3], sorted(seats)
assert [s for s, p in seats.items() if p["local"]] == [2], seats
mine = seats[2]["hands"][0]
assert mine["bet"] == 100 and mine["actions"] == ["stand"] and mine["settlements"], mine
for seat in (0, 1, 3):
    hand = seats[seat]["hands"][0]
    assert len(hand["cards"]) >= 2 and hand["settlements"], (seat, hand)
print("a shared round of seats", sorted(seats), "settled:", mine["settlements"][0]["status"])
CHECK
