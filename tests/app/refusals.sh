#!/usr/bin/env bash
# What the programs refuse at the door, each with its message and exit code: bad command lines
# (2), a data folder another copy holds, that cannot be saved to, or whose balance can neither
# be read nor be proved by the history (6). A refused run writes nothing to the data folder
# beyond setting an unreadable value aside.
# Usage: refusals.sh BLACKJACK BLACKJACK_SIM WORK_FOLDER
set -euo pipefail
game=$1
sim=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
failures=0

# Runs a command and expects its exit code and a piece of its standard error.
expect() {
  local code=$1 message=$2
  shift 2
  local actual=0
  "$@" >out.txt 2>err.txt || actual=$?
  if [ "$actual" -ne "$code" ] || ! grep -qF -- "$message" err.txt; then
    echo "FAILED: $* exited $actual (expected $code) with:"
    cat err.txt
    failures=$((failures + 1))
  fi
}

mkdir script-folder
head -c 2000000 /dev/zero | tr '\0' '#' >large.script
expect 2 "finite number of seconds" "$game" --data-dir data --screenshot a.png --at nan
expect 2 "finite number of seconds" "$game" --data-dir data --screenshot a.png --at inf
expect 2 "finite number of seconds" "$game" --data-dir data --screenshot a.png --at -1
expect 2 "not a regular file" "$game" --data-dir data --script script-folder
expect 2 "not a regular file" "$game" --data-dir data --script /dev/zero
expect 2 "larger than 1024 KiB" "$game" --data-dir data --script large.script
expect 2 "No such file or directory" "$game" --data-dir data --script missing/round.script
expect 2 "a seed is a whole number" "$sim" --rounds 1 --seed -1
expect 2 "a seed is a whole number" "$sim" --rounds 1 --seed 18446744073709551616x
expect 2 "a seed is a whole number" "$game" --data-dir data --seed -1
if [ -e data ]; then
  echo "FAILED: a refused command line made the data folder"
  failures=$((failures + 1))
fi

# A second copy on a folder another holds: the lock is the one a running game takes.
mkdir held
bash -c 'exec 9>held/blackjack.lock && flock 9 && exec sleep 30' &
holder=$!
sleep 0.3
expect 6 "already running with the data folder" "$game" --data-dir held --export-history h.jsonl
expect 6 "already running with the data folder" "$sim" --data-dir held --rounds 1
kill "$holder"
wait "$holder" 2>/dev/null || true
if [ -e held/preferences.sqlite3 ] || [ -e h.jsonl ]; then
  echo "FAILED: a copy refused the folder but wrote to it"
  failures=$((failures + 1))
fi

# A balance stored as a text that is no number, and no history to go on from: the game does not
# start rather than make a balance up, and the text is kept aside, not written over.
mkdir wordcoins
sqlite3 wordcoins/preferences.sqlite3 "CREATE TABLE preferences(key TEXT PRIMARY KEY, value);
  INSERT INTO preferences VALUES ('CoinsCount', 'abc')"
expect 6 "CoinsCount. The hand history holds no balance to go on from" \
  "$game" --data-dir wordcoins --export-history w.jsonl
if [ "$(sqlite3 wordcoins/preferences.sqlite3 "SELECT quote(value) FROM preferences_set_aside
      WHERE key = 'CoinsCount'")" != "'abc'" ]; then
  echo "FAILED: the unreadable balance was not kept aside"
  failures=$((failures + 1))
fi

# A store that cannot be opened for writing: said with the folder and the reason.
mkdir -p unusable/preferences.sqlite3
expect 6 "cannot save the game in unusable" "$game" --data-dir unusable --export-history u.jsonl

exit "$failures"
