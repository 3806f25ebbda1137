#!/usr/bin/env bash
# blackjack-server with --data-dir keeps its accounts in the folder: an account made before a
# restart logs in after it. A --database it cannot use is refused at start, without the
# address's password in what it prints.
set -euo pipefail
server=$1
work=$(mktemp -d)
pid=
stop() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  pid=
}
trap 'stop; rm -rf "$work"' EXIT
fail() {
  echo "$1" >&2
  exit 1
}

start() {
  : >"$work/out"
  "$server" --port 0 --data-dir "$work/data" >"$work/out" 2>"$work/log" &
  pid=$!
  for _ in $(seq 100); do
    if [ -s "$work/out" ]; then break; fi
    sleep 0.05
  done
  port=$(awk 'NR==1 && $1=="listening" && $2=="on" {print $3}' "$work/out")
  [ -n "$port" ] || fail "the server did not say where it listens"
}

# One request over bash's own TCP; prints the status line.
post() {
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  printf 'POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: %d\r\n\r\n%s' \
    "$1" "${#2}" "$2" >&3
  head -n 1 <&3 | tr -d '\r'
  exec 3<&-
}

account='{"name":"Ann","password":"a good password"}'
start
[ "$(post /accounts "$account")" = "HTTP/1.1 201 Created" ] || fail "the account was not made"
stop
start
[ "$(post /login "$account")" = "HTTP/1.1 200 OK" ] || fail "the account did not survive a restart"
[ "$(post /accounts "$account")" = "HTTP/1.1 409 Conflict" ] || fail "the name was taken twice"
stop
grep -q "a good password" "$work/log" && fail "the password reached the log"

set +e
"$server" --port 0 --database mysql://somewhere/db >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq 2 ] || fail "a database that is not PostgreSQL was taken (exit $status)"
"$server" --port 0 --database "postgresql://ann:hunter2@127.0.0.1:1/accounts" >/dev/null \
  2>"$work/err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "an unreachable database did not stop the start (exit $status)"
grep -q "cannot reach the accounts database" "$work/err" || fail "no reason given: $(cat "$work/err")"
grep -q hunter2 "$work/err" && fail "the database password was printed"
echo "accounts survive a restart; bad databases are refused"
