#!/usr/bin/env bash
# Walks the way in and back in the real window on a virtual display: the intro and the logo
# lead to the main menu, which opens the lobby by itself; the daily bonus is collected, a
# table button opens the table, and the table's lobby button leads back. Each scene is
# checked with the script's expect-scene steps; the game fails the run on the first wrong one.
# Usage: walk_scenes_in_window.sh BLACKJACK WORK_FOLDER
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
cat > walk.script <<'SCRIPT'
# The intro loads the logo after 3 s, the logo's 2 s clip ends in the menu, and the menu
# chooses single player 2 s after it opens.
1.0 expect-scene IntroScene
4.0 expect-scene LogoScene
6.0 expect-scene StartScene
9.0 expect-scene LevelScene
# A fresh data folder is a first day: the daily bonus stands over the lobby.
9.0 tap AcceptButton
9.5 tap LevelButtonNovice
11.0 expect-scene BlackJackSinglePlayer
11.5 screenshot table.png
12.0 tap LobbyButton
13.0 expect-scene LevelScene
13.0 screenshot lobby.png
SCRIPT
export SDL_AUDIODRIVER=dummy
# As in play_round_in_window.sh: the X libraries' own allocations are not this run's concern.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb-run -a "$game" --window-size 800x480 --data-dir "$work/data" --script walk.script
test -s table.png
test -s lobby.png
