#!/usr/bin/env bash
# Two game windows share one local-network table on a virtual display, each game with its own
# data folder: both go from the main menu's Local Network choice through the lobby to the
# local-network lobby; one creates a room, the other finds it in the room list and joins it
# there (JOIN_BY "list") or joins it by its typed loopback address (JOIN_BY "address"). Each
# takes a seat, bets 100 and stands. Both stored histories must hold the one round of
# both seats, each phone's own seat marked local, with the same cards. Runs in a user and
# network namespace of its own, where nothing leads out; exits 77 (skipped) where such a
# namespace cannot be made.
# Usage: lan_room_in_two_windows.sh BLACKJACK WORK_FOLDER JOIN_BY
set -euo pipefail
game=$1
work=$2
join_by=$3
case "$join_by" in
  list)
    join='4.2 tap JoinRoomButton
# The host announces its room once a second.
5.8 tap Join_button' ;;
  address)
    join='4.5 tap AddressInputField
4.6 type 127.0.0.1:47800
4.8 tap JoinAddressButton' ;;
  *)
    echo "JOIN_BY is list or address, not \"$join_by\"" >&2
    exit 2 ;;
esac

if [[ "${INSIDE_TEST_NAMESPACE:-}" != 1 ]]; then
  if ! unshare --user --map-root-user --net true 2>/dev/null; then
    echo "skipped: this system does not let the test create user and network namespaces"
    exit 77
  fi
  INSIDE_TEST_NAMESPACE=1 exec unshare --user --map-root-user --net "$0" "$@"
fi
# From here on nothing leads out of this namespace; the room's fixed ports are free in it.
ip link set lo up
# A network beside loopback, leading nowhere, so the game sees a local network and looks for
# rooms; 198.18.0.0/15 is set aside for testing.
ip link add side0 type veth peer name side1
ip addr add 198.18.0.1/24 dev side0
ip link set side1 up
ip link set side0 up

rm -rf "$work"
mkdir -p "$work"
cd "$work"
for side in host guest; do
  mkdir -p "$side/config/blackjack"
  # The room's beacon stays on loopback.
  echo '{"lanRoomPort": 47800, "lanBeaconPort": 47801, "lanBeaconAddress": "127.0.0.1"}' \
    > "$side/config/blackjack/settings.json"
done

# The way to the local-network lobby, the same for both; a fresh data folder is a first day,
# so the daily bonus stands over the lobby.
to_lobby='1.0 expect-scene StartScene
1.0 tap WifiButton
2.0 expect-scene LevelScene
2.0 tap AcceptButton
2.5 tap LevelButtonNovice
3.5 expect-scene BlackJackWifiMultiplayer'
# At the table: a bet of 100 once betting opens (4 s after the host's
# table starts) and Stand pressed now and then, taken only in the seat's own turn.
play_round='10.0 key 3
11.0 key Space
24.0 key S
26.0 key S
28.0 key S
30.0 key S
32.0 key S
34.0 key S
44.0 expect-scene BlackJackMultiplayer'

cat > host.script <<SCRIPT
$to_lobby
4.0 tap CreateRoomButton
4.5 expect-scene BlackJackMultiplayer
5.0 key Return
# The middle seat.
6.0 click 400 361
$play_round
SCRIPT
cat > guest.script <<SCRIPT
$to_lobby
$join
6.4 expect-scene BlackJackMultiplayer
6.6 key Return
# The seat right of the middle one.
7.0 click 544 337
$play_round
SCRIPT

export SDL_AUDIODRIVER=dummy
# As in play_round_in_window.sh: the X libraries' own allocations are not this run's concern.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export GAME="$game"
# Both windows on one display; each game is bounded in time, and a failed one ends the other.
xvfb-run -a bash -c '
  set -u
  XDG_CONFIG_HOME="$PWD/host/config" timeout 90 "$GAME" --window-size 800x480 \
    --data-dir "$PWD/host/data" --scene StartScene --script host.script > host.log 2>&1 &
  host=$!
  trap "kill $host 2>/dev/null || true" EXIT
  XDG_CONFIG_HOME="$PWD/guest/config" timeout 90 "$GAME" --window-size 800x480 \
    --data-dir "$PWD/guest/data" --scene StartScene --script guest.script > guest.log 2>&1
  guest=$?
  [[ $guest == 0 ]] || kill $host 2>/dev/null
  wait $host
  hosted=$?
  echo "host exited $hosted, guest exited $guest"
  [[ $hosted == 0 && $guest == 0 ]]
' || {
  tail -n 30 host.log guest.log
  exit 1
}

for side in host guest; do
  "$game" --data-dir "$side/data" --export-history "$side.jsonl"
done
python3 - host.jsonl guest.jsonl <<'CHECK'
import json, sys

def is_blackjack(cards):
    # Cards are [suit, rank] with rank 1 the ace and 10 to 13 the tens.
    values = [11 if rank == 1 else min(rank, 10) for _, rank in cards]
    return len(cards) == 2 and sum(values) == 21

def shared_round(path):
    rounds = [json.loads(line) for line in open(path) if '"table_round"' in line]
    assert len(rounds) == 1, f"{path}: expected one shared round, found {len(rounds)}"
    return rounds[0]

host, guest = shared_round(sys.argv[1]), shared_round(sys.argv[2])
for name, entry, own in (("host", host, 2), ("guest", guest, 3)):
    seats = {p["seat"]: p for p in entry["players"]}
    assert sorted(seats) == [2, 3], (name, sorted(seats))
    assert [s for s, p in seats.items() if p["local"]] == [own], (name, seats)
    hand = seats[own]["hands"][0]
    # The dealt cards decide whether a turn comes: a blackjack on either side ends the round
    # before it, leaving only the insurance answer.
    plays = [a for a in hand["actions"] if not a.startswith("insurance")]
    no_turn = is_blackjack(hand["cards"]) or is_blackjack(entry["dealer"]["cards"][:2])
    assert hand["bet"] == 100 and plays == ([] if no_turn else ["stand"]), (name, hand)
    assert hand["settlements"], (name, hand)

def cards(entry):
    return ({p["seat"]: [h["cards"] for h in p["hands"]] for p in entry["players"]},
            entry["dealer"]["cards"])

assert cards(host) == cards(guest), (cards(host), cards(guest))
print("both phones played seats 2 and 3 at one table:", cards(host))
CHECK
