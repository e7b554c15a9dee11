#!/usr/bin/env bash
# Starts the real game on an empty drive folder under Xvfb: the start-up fails, and its error box
# must stay up, with the window's timers running behind it, for as long as the player leaves it
# (10 s here). Closing the box ends the program with exit code 1. Exits 77 (skipped) where Xvfb or
# xdotool is missing.
#   failed_start.sh PROGRAM
set -u
program=$1
. "$(dirname "$0")/game_under_xvfb.sh"

start_xvfb
mkdir "$work/drive"
export VELMORA_DRIVE_C="$work/drive"
start_game "$program"
wait_for_velmora_window

# The box is watched the whole time: a box that went while the program stayed would pass a look
# at the end alone.
box_shown() {
    xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | grep -qx "$window"
}
box_gone() {
    ! box_shown
}
if wait_until 10 box_gone; then
    if kill -0 "$game" 2>/dev/null; then
        echo "FAIL: the error box went by itself and the game runs on"
    else
        wait "$game"
        echo "FAIL: the game ended with $? while its error box was open"
    fi
    cat "$work/game.log"
    exit 1
fi

xdotool windowfocus --sync "$window"
xdotool key Return
expect_game_exit 1 "after the error box"
echo "PASS: the error box stayed up 10 s and closing it ended the game with 1"
