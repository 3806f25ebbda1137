#!/usr/bin/env bash
# Draws a shared table of three phones in the real window on a virtual display at 800 x 480:
# the panels of every seat, an emotion and the mini chat, then the chat panel open.
# Usage: social_table_in_window.sh SOCIAL_TABLE_SHOT WORK_FOLDER
set -euo pipefail
shot=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
export SDL_AUDIODRIVER=dummy
# As in play_round_in_window.sh: the X libraries' own allocations are not this run's concern.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb-run -a -s "-screen 0 1024x768x24" "$shot" mini_chat.png chat_panel.png
