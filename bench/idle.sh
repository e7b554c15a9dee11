#!/usr/bin/env bash
# Measures the running game while nobody plays: its share of one core over 20 s and its peak
# memory, in a real window under Xvfb.
#   bench/idle.sh PROGRAM
set -eu
program=$1
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill "$game" "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
game=$!
sleep 5

ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
start=$(ticks)
sleep 20
end=$(ticks)
awk -v t=$((end - start)) -v hz="$hz" 'BEGIN { printf "idle CPU over 20 s: %.2f %% of one core\n", 100 * t / hz / 20 }'
grep VmHWM "/proc/$game/status"
