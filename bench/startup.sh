#!/usr/bin/env bash
# How soon the game's window appears after launch, side by side with a bare Qt window of the same
# size (median of 5 starts each, in a real window under Xvfb), and what the idle game then costs.
#   bench/startup.sh GAME BAREWINDOW
# Figures to read, not a timed test: a busy machine moves them.
set -eu
game=$1
bare=$2
runs=5
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
pid=""
trap 'kill $pid "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
while [ ! -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
# Settings of their own, so the first start's zoom probe is measured once and then left out.
export XDG_CONFIG_HOME="$work/config"

# Milliseconds from launch until a visible window with this title exists.
time_to_window() {
    local title=$1
    shift
    local start
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
        sleep 0.002
    done
    echo $((($(date +%s%N) - start) / 1000000))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

time_to_window Velmora "$game" >/dev/null # the first start chooses the zoom; not counted
game_ms=$(for _ in $(seq $runs); do time_to_window Velmora "$game"; done | median)
bare_ms=$(for _ in $(seq $runs); do time_to_window "Janela vazia" "$bare"; done | median)
awk -v g="$game_ms" -v b="$bare_ms" 'BEGIN {
    printf "window shown after: game %d ms, bare Qt window %d ms, ratio %.2f\n", g, b, g / b }'

"$game" >/dev/null 2>&1 &
pid=$!
sleep 5
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
start=$(ticks)
sleep 20
end=$(ticks)
awk -v t=$((end - start)) -v hz="$hz" \
    'BEGIN { printf "idle CPU over 20 s: %.2f %% of one core\n", 100 * t / hz / 20 }'
grep VmHWM "/proc/$pid/status"
