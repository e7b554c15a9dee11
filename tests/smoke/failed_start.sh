#!/usr/bin/env bash
# Starts the real game on an empty drive folder under Xvfb: the start-up fails, and its error box
# must stay up, with the window's timers running behind it, for as long as the player leaves it
# (10 s here). Closing the box ends the program with exit code 1. Exits 77 (skipped) where Xvfb or
# xdotool is missing.
#   failed_start.sh PROGRAM
set -u
program=$1

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
display_file="$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>"$work/xvfb.log" &
xvfb=$!
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

for _ in $(seq 50); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$display_file")"
export QT_QPA_PLATFORM=xcb
mkdir "$work/drive"
export VELMORA_DRIVE_C="$work/drive"

"$program" >"$work/game.log" 2>&1 &
game=$!

box=""
for _ in $(seq 100); do
    # Only mapped windows: Qt also makes a hidden 1 x 1 helper window titled after the program.
    box=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n 1)
    [ -n "$box" ] && break
    sleep 0.1
done
if [ -z "$box" ]; then
    echo "FAIL: no error box appeared"
    cat "$work/game.log"
    exit 1
fi

sleep 10
if ! kill -0 "$game" 2>/dev/null; then
    wait "$game"
    echo "FAIL: the game ended with $? while its error box was open"
    cat "$work/game.log"
    exit 1
fi

xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 50); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
    echo "FAIL: closing the error box did not end the game"
    exit 1
fi
wait "$game"
status=$?
game=""
if [ "$status" -ne 1 ]; then
    echo "FAIL: the game exited with $status, not 1"
    cat "$work/game.log"
    exit 1
fi
echo "PASS: the error box stayed up 10 s and closing it ended the game with 1"
