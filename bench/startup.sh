#!/usr/bin/env bash
# How soon the game's window appears after launch, side by side with a bare Qt window of the same
# size at the same zoom (median of 5 starts each, taken in turns, in a real window under Xvfb), the
# peak memory of both after five idle seconds, and the share of a core the idle game then takes.
# The bare window is also timed with one word of text in the game's face, the least any window
# with text pays for the system's fonts, and weighed with that word and the game's sound library
# open, the least any window with text and sound holds.
#   bench/startup.sh GAME BAREWINDOW
# The window watch, velmora_windowshown, is taken from beside BAREWINDOW.
# Figures to read, not a timed test: a busy machine moves them.
set -eu
program=$1
bare=$2
watch=$(dirname "$bare")/velmora_windowshown
runs=${RUNS:-5}
. "$(dirname "$0")/../tests/smoke/game_under_xvfb.sh"
# Its settings are its own, so the first start's zoom probe is measured once and then left out.
start_xvfb 1920x1080x24

# The display tells the watch when the window is mapped: asking it over and over instead took a
# core of the two from what was timed, and only saw the window at the next ask.
watch_for_window() {
    coproc WATCH { timeout 30 "$watch" "$1"; }
    local ready
    read -r ready <&"${WATCH[0]}"
    [ "$ready" = ready ]
}

# Sets $shown_at (nanoseconds) and $window once the watched window is mapped.
window_shown() {
    read -r shown_at window <&"${WATCH[0]}"
    wait "$WATCH_PID" 2>/dev/null || true
}

stop_game() {
    kill "$game"
    wait "$game" 2>/dev/null || true
    game=""
}

# Milliseconds from launch until a visible window with this title exists.
time_to_window() {
    local title=$1
    shift
    watch_for_window "$title"
    local start
    start=$(date +%s%N)
    start_game "$@"
    window_shown
    echo $(((shown_at - start) / 1000000))
    stop_game
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

time_to_window Velmora "$program" >/dev/null # the first start chooses the zoom; not counted
# The bare window is drawn at the game's zoom, so that both are the same size on the screen.
watch_for_window Velmora
start_game "$program"
window_shown
zoom=$(($(window_width "$window") / 609))
stop_game
echo "the game's zoom: $zoom"
# In turns, so that a moment when the machine is slower weighs on both alike.
for _ in $(seq "$runs"); do
    echo "game $(time_to_window Velmora "$program")"
    echo "bare $(QT_SCALE_FACTOR=$zoom time_to_window "Janela vazia" "$bare")"
    echo "text $(QT_SCALE_FACTOR=$zoom time_to_window "Janela vazia" "$bare" --text)"
done >"$work/starts"
game_ms=$(awk '$1 == "game" {print $2}' "$work/starts" | median)
bare_ms=$(awk '$1 == "bare" {print $2}' "$work/starts" | median)
text_ms=$(awk '$1 == "text" {print $2}' "$work/starts" | median)
awk -v g="$game_ms" -v b="$bare_ms" -v t="$text_ms" 'BEGIN {
    printf "window shown after: game %d ms, bare Qt window %d ms, ratio %.2f\n", g, b, g / b
    printf "bare Qt window with one word of text: %d ms, ratio %.2f\n", t, t / b }'

# Peak memory of each after five idle seconds.
peak() {
    start_game "$@"
    sleep 5
    awk '/VmHWM/ {print $2}' "/proc/$game/status"
    stop_game
}
game_kb=$(peak "$program")
bare_kb=$(QT_SCALE_FACTOR=$zoom peak "$bare")
sound_kb=$(QT_SCALE_FACTOR=$zoom peak "$bare" --text --sound)
awk -v g="$game_kb" -v b="$bare_kb" -v s="$sound_kb" 'BEGIN {
    printf "peak memory: game %.1f MB, bare Qt window %.1f MB, ratio %.2f\n", g / 1024, b / 1024, g / b
    printf "bare Qt window with one word and the sound library open: %.1f MB, ratio %.2f\n",
        s / 1024, s / b }'

start_game "$program"
sleep 5
# Nanoseconds the game's threads have run: the kernel's own count, finer than its clock ticks.
ran() { cat /proc/"$game"/task/*/schedstat | awk '{ns += $1} END {printf "%d", ns}'; }
start=$(ran)
sleep 20
end=$(ran)
awk -v ns=$((end - start)) \
    'BEGIN { printf "idle CPU over 20 s: %.2f %% of one core\n", 100 * ns / 1e9 / 20 }'
