#!/usr/bin/env bash
# Measures the game's window against the smallest SDL2 window program on a virtual display:
# the time to the first frame written to a PNG, the peak resident memory and heap after
# ROUNDS rounds at the table, the CPU used while the table waits for a bet, and the CPU
# time of the frames while cards are dealt. Prints each figure with its target.
# Usage: bench/measure-window.sh [--reps N] [--rounds N] [--size WxH]
#   (defaults: 5 repetitions, 100 rounds, the window fitted to a 1280x800 display)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=5
rounds=100
size=""
while [ $# -gt 0 ]; do
  case $1 in
    --reps) reps=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    *) echo "usage: $0 [--reps N] [--rounds N] [--size WxH]" >&2; exit 2 ;;
  esac
done
if [ -n "$size" ] && ! [[ $size =~ ^[0-9]+x[0-9]+$ ]]; then
  echo "--size takes WIDTHxHEIGHT, such as 1920x1080" >&2
  exit 2
fi

if [ -z "${MEASURE_WINDOW_DISPLAY:-}" ]; then
  scripts/install-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target blackjack minimal-window >/dev/null
  # One virtual display for every run, so its start-up is in none of the figures.
  export MEASURE_WINDOW_DISPLAY=1 SDL_AUDIODRIVER=dummy
  # The display is made a little larger than an asked size, so the window fits on it.
  screen=1280x800
  if [ -n "$size" ]; then
    screen="$((${size%x*} + 64))x$((${size#*x} + 64))"
  fi
  exec xvfb-run -a -s "-screen 0 ${screen}x24" "$0" --reps "$reps" --rounds "$rounds" \
    ${size:+--size "$size"}
fi
sized=()
if [ -n "$size" ]; then
  sized=(--window-size "$size")
fi

game=$PWD/build/release/src/app/blackjack
minimal=$PWD/build/release/bench/minimal-window
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

# Prints PASS or FAIL for "value <= limit" and counts the failures.
verdict() {
  if awk -v v="$1" -v l="$2" 'BEGIN { exit !(v <= l) }'; then
    echo PASS
  else
    failures=$((failures + 1))
    echo FAIL
  fi
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Milliseconds from the start of a command to its exit.
elapsed_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

# Peak resident memory of a command in MB, from GNU time's report.
peak_rss_mb() {
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 / 1024 }'
}

# --- time to the first frame written to a file -----------------------------------------
echo "time to the first frame in a PNG, median of $reps runs:"
elapsed_ms "$minimal" warm.png >/dev/null  # the first run loads the libraries from disk
minimal_ms=$(for _ in $(seq "$reps"); do elapsed_ms "$minimal" first.png; done | median)
game_ms=$(for i in $(seq "$reps"); do
  elapsed_ms "$game" "${sized[@]}" --data-dir "data-start$i" --screenshot first.png --at 0
done | median)
startup_ratio=$(awk -v g="$game_ms" -v m="$minimal_ms" 'BEGIN { printf "%.2f", g / m }')
echo "  minimal-window ${minimal_ms} ms, blackjack ${game_ms} ms"

# --- CPU while the table waits for a bet ------------------------------------------------
"$game" "${sized[@]}" --scene BlackJackSinglePlayer --data-dir data-idle --screenshot idle.png \
  --at 20 2>/dev/null &
idle_pid=$!
sleep 5  # the player is seated and betting is open within the first seconds
ticks() { awk '{ print $14 + $15 }' "/proc/$idle_pid/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
wait "$idle_pid"
idle_percent=$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "%.2f", t / hz / 10 * 100 }')

# --- ROUNDS rounds at the table: memory and the frames of the deals ----------------------
echo "playing $rounds rounds in the window (about $((rounds * 27 / 2 / 60 + 1)) minutes)..."
"$OLDPWD/bench/round-script.sh" "$rounds" >rounds.script
minimal_rss=$(peak_rss_mb "$minimal" rss.png)
/usr/bin/time -v -o rounds.time "$game" "${sized[@]}" --scene BlackJackSinglePlayer \
  --data-dir data-rounds \
  --script rounds.script \
  --frame-stats frames.txt --heap-stats 2>rounds.log
game_rss=$(awk -F': ' '/Maximum resident set size/ { print $2 / 1024 }' rounds.time)
game_heap=$(awk '/heap in use/ { print $4 / 1048576 }' rounds.log)
# The whole heap in use, the window system's and SDL's libraries included: a bound on the
# game's own. (Less the minimal program's it is no figure at all: that program takes the
# default renderer, whose OpenGL emulation alone holds more heap than the whole game.)
own_heap=$(awk -v g="$game_heap" 'BEGIN { printf "%.1f", g }')
rss_ratio=$(awk -v g="$game_rss" -v m="$minimal_rss" 'BEGIN { printf "%.2f", g / m }')
"$game" --data-dir data-rounds --export-history history.jsonl
settled=$(wc -l <history.jsonl)

# A deal lasts from the press of Deal until the cards lie still: the moving frames in the
# three seconds after each Deal press. Prints the 99th percentile of a frames.txt column.
deal_p99() {
  awk -v column="$1" '
    NR == FNR { if ($3 == "DealButton") deals[++n] = $1; next }
    FNR > 1 && $4 == 1 {
      for (i = 1; i <= n; ++i) if ($1 >= deals[i] && $1 < deals[i] + 3.0) { print $column; break }
    }' rounds.script frames.txt |
    sort -g | awk '{ v[NR] = $1 } END { printf "%.2f %d", v[int(NR * 0.99 + 0.5)], NR }'
}
deal=$(deal_p99 2)
deal_frames=${deal#* }
deal_p99=${deal% *}
main=$(deal_p99 5)
main_p99=${main% *}

echo
echo "window: ${size:-fitted to the display}; rounds settled: $settled of $rounds;" \
  "deal frames measured: $deal_frames"
printf '%-48s %-22s %-14s %s\n' figure measured target result
printf '%-48s %-22s %-14s %s\n' "first frame in a PNG (blackjack / minimal)" \
  "${startup_ratio}x (${game_ms}/${minimal_ms} ms)" "<= 1.5x" "$(verdict "$startup_ratio" 1.5)"
printf '%-48s %-22s %-14s %s\n' "peak RSS after $rounds rounds (blackjack / minimal)" \
  "${rss_ratio}x (${game_rss%.*}/${minimal_rss%.*} MB)" "<= 1.3x" "$(verdict "$rss_ratio" 1.3)"
printf '%-48s %-22s %-14s %s\n' "heap in use after $rounds rounds (all of it)" \
  "${own_heap} MB" "< 30 MB" "$(verdict "$own_heap" 29.99)"
printf '%-48s %-22s %-14s %s\n' "CPU waiting for a bet (10 s)" "${idle_percent}% of a core" \
  "< 1%" "$(verdict "$idle_percent" 0.99)"
printf '%-48s %-22s %-14s %s\n' "CPU per frame while dealing, 99th percentile" "${deal_p99} ms" \
  "< 2 ms" "$(verdict "$deal_p99" 1.99)"
echo "of which the main thread before presenting (the game's logic and draw calls, without"
echo "the rasterizer's threads and the present): ${main_p99} ms at the 99th percentile"
[ "$failures" -eq 0 ]
