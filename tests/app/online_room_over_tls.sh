#!/usr/bin/env bash
# blackjack-server on a free loopback port speaking TLS with a self-signed certificate made
# here for the run (openssl): a headless phone that trusts it (--ca-file) plays ROUNDS rounds
# over wss://, one that trusts only the system's authorities is refused with the reason, and
# a key that is not the certificate's stops the server at start.
set -euo pipefail
server=$1
sim=$2
work=$3
rounds=$4
rm -rf "$work" && mkdir -p "$work"

make_certificate() {
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 \
    -subj "/CN=$1" -addext "subjectAltName=IP:127.0.0.1" \
    -keyout "$work/$1.key" -out "$work/$1.crt" 2>"$work/openssl.log"
}
make_certificate served
make_certificate other

if "$server" --port 0 --tls-cert "$work/served.crt" --tls-key "$work/other.key" \
  >"$work/mismatched.out" 2>"$work/mismatched.log"; then
  echo "the server started with a key that is not its certificate's" >&2
  exit 1
fi
grep -q "cannot use the key" "$work/mismatched.log"

source "$(dirname "$0")/../support/start_server.sh"
SERVER_LOG="$work/server.log" start_server "$server" "$work/server.out" --threads 1 \
  --time-scale 10 --tls-cert "$work/served.crt" --tls-key "$work/served.key"

if ! "$sim" --online "wss://127.0.0.1:$port/" --ca-file "$work/served.crt" --rounds "$rounds" \
  --seed 5 --policy stand >"$work/trusted.out" 2>"$work/trusted.log"; then
  echo "the phone trusting the certificate did not finish $rounds rounds:" >&2
  tail -20 "$work/trusted.log" >&2
  exit 1
fi
echo "trusted: $(tail -1 "$work/trusted.out")"

if "$sim" --online "wss://127.0.0.1:$port/" --rounds 1 --seed 5 --policy stand \
  >"$work/untrusted.out" 2>"$work/untrusted.log"; then
  echo "a phone played without being able to check the certificate" >&2
  exit 1
fi
if ! grep -q "certificate verify failed" "$work/untrusted.out" "$work/untrusted.log"; then
  echo "the refused phone did not say why:" >&2
  tail -5 "$work/untrusted.out" "$work/untrusted.log" >&2
  exit 1
fi
echo "untrusted: refused"
