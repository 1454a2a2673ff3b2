#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game in its window on an Xvfb of its own, waiting at the main
# menu: the processor time it takes over 10 s (target: at most 0.5 % of a
# core) and its resident memory there. Needs Xvfb and xdotool; without them
# it says so and ends.
#
#   bash bench/window/real_game_idle.sh [build folder]   (default: build)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$repo/build}/zavlakos
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "real_game_idle: skipped: $tool is not installed"; exit 0; }
done
work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game_pid $xvfb 2>/dev/null; rm -rf "$work"' EXIT
game_pid=
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display")
cp "$repo"/data/*.gnr "$work"/
# Settings of its own: the window opens as a new one, and the player's
# window.conf is left alone.
(cd "$work" && XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy exec "$game" --window </dev/null >/dev/null 2>&1) &
game_pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --pid "$game_pid" 2>/dev/null | tail -1) && [ -n "$window" ] && break
  sleep 0.1
done
xdotool windowfocus --sync "$window" key space
sleep 1
# Time on a processor in nanoseconds (the scheduler's own count, finer
# than the clock ticks of /proc/PID/stat).
cpu() { awk '{print $1}' "/proc/$game_pid/schedstat"; }
t0=$(cpu); s0=$(date +%s.%N)
sleep 10
t1=$(cpu); s1=$(date +%s.%N)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$game_pid/status")
awk -v t="$((t1 - t0))" -v s0="$s0" -v s1="$s1" -v rss="$rss" 'BEGIN {
  printf "real game at the main menu: %.4f %% of a core over %.1f s (target <= 0.5 %%), resident %.1f MB\n",
    100 * t / 1e9 / (s1 - s0), s1 - s0, rss / 1024 }'
