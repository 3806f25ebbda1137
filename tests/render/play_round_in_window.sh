#!/usr/bin/env bash
# Plays the start of a round in the real window on a virtual display: the 100 chip of the
# chip column, then Deal and Stand of the action row are clicked where the table draws them,
# and the screenshots before and after the deal are checked.
# Usage: play_round_in_window.sh BLACKJACK CHECKER WORK_FOLDER
set -euo pipefail
game=$1
checker=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
cat > round.script <<'SCRIPT'
# The table seats the player and opens betting within the first seconds.
2.0 click 30 308
2.8 screenshot before.png
3.0 click 298 454
6.5 screenshot after.png
7.0 click 706 454
9.0 screenshot stood.png
SCRIPT
export SDL_AUDIODRIVER=dummy
# The X libraries SDL loads keep a few allocations and are unloaded before the leak check
# runs, so their leaks cannot be told apart by library; this run checks drawing and input,
# the unit tests check the renderer's own memory.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# Clicks are window pixels of the table at its own size.
xvfb-run -a "$game" --window-size 800x480 --data-dir "$work/data" --scene BlackJackSinglePlayer \
  --script round.script
"$checker" before.png after.png
test -s stood.png
