#!/usr/bin/env bash
# Signs in to the social network in the real window on a virtual display: a blackjack-server of
# the test's own on a free loopback port holds Ann's account, her picture and her friend Bob;
# the game, told the server's address by its settings file, opens the lobby, Ann signs in from
# the sign-in popup, her name and picture appear on the profile, and the friends popup opens.
# The screenshots stay in the work folder: signed_in.png and friends.png.
# Usage: sign_in_in_window.sh BLACKJACK BLACKJACK_SERVER WORK_FOLDER
set -euo pipefail
game=$1
server=$2
work=$3
rm -rf "$work"
mkdir -p "$work/server" "$work/config/blackjack"
cd "$work"

"$server" --port 0 --address 127.0.0.1 --data-dir "$work/server" >server.out 2>server.err &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  if [ -s server.out ]; then break; fi
  sleep 0.05
done
port=$(awk 'NR==1 && $1=="listening" && $2=="on" {print $3}' server.out)
if [ -z "$port" ]; then
  echo "the server did not say where it listens" >&2
  exit 1
fi
site="http://127.0.0.1:$port"

# A 96 x 96 picture: a green square with a light border.
python3 - <<'PICTURE'
import struct, zlib
side = 96
rows = b"".join(
    b"\0" + b"".join(
        bytes((230, 230, 230)) if min(x, y, side - 1 - x, side - 1 - y) < 6 else bytes((40, 150, 70))
        for x in range(side))
    for y in range(side))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open("ann.png", "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PICTURE
call() {  # METHOD PATH [TOKEN] [BODY] -> the answer's body
  curl -sS --max-time 10 -X "$1" "$site$2" ${3:+-H "Authorization: Bearer $3"} \
    -H 'Content-Type: application/json' ${4:+--data "$4"}
}
token_of() { python3 -c 'import json,sys; print(json.load(sys.stdin)["token"])'; }
id_of() { python3 -c 'import json,sys; print(json.load(sys.stdin)["id"])'; }
ann_id=$(call POST /accounts "" '{"name":"Ann","password":"Ann password"}' | id_of)
bob_id=$(call POST /accounts "" '{"name":"Bob","password":"Bob password"}' | id_of)
ann=$(call POST /login "" '{"name":"Ann","password":"Ann password"}' | token_of)
bob=$(call POST /login "" '{"name":"Bob","password":"Bob password"}' | token_of)
curl -sS --max-time 10 -X PUT "$site/me/picture" -H "Authorization: Bearer $ann" \
  -H 'Content-Type: image/png' --data-binary @ann.png >/dev/null
call POST /me/friends "$ann" "{\"id\":\"$bob_id\"}" >/dev/null
call POST /me/friends "$bob" "{\"id\":\"$ann_id\"}" >/dev/null
call POST /me/invitations "$bob" "{\"to\":\"$ann_id\",\"room_id\":\"123456\"}" >/dev/null

printf '{"socialNetwork":"%s"}\n' "$site" >config/blackjack/settings.json
cat > sign_in.script <<'SCRIPT'
# A fresh data folder is a first day: the daily bonus stands over the lobby.
1.0 tap AcceptButton
1.5 tap LogInButton
2.0 tap NameField
2.1 type Ann
2.2 tap PasswordField
2.3 type Ann password
2.5 tap SignInButton
4.5 screenshot signed_in.png
5.0 tap FriendsButton
7.0 screenshot friends.png
7.2 tap InvitationTabButton
8.0 screenshot invitations.png
SCRIPT
export SDL_AUDIODRIVER=dummy
# As in play_round_in_window.sh: the X libraries' own allocations are not this run's concern.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
XDG_CONFIG_HOME="$work/config" xvfb-run -a "$game" --window-size 800x480 --data-dir "$work/data" \
  --scene LevelScene --script sign_in.script
test -s signed_in.png
test -s friends.png
test -s invitations.png
# The picture came from the server and was kept as the profile picture; the name was stored.
cmp ann.png data/FacebookProfilePicture.png
test "$(sqlite3 data/preferences.sqlite3 "SELECT value FROM preferences WHERE key='UserName'")" = Ann
