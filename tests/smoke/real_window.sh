#!/usr/bin/env bash
# Starts the real game in a real window under Xvfb, walks one step, photographs the window and
# closes it, expecting a clean exit. Exits 77 (skipped) where Xvfb or xdotool is missing.
#   real_window.sh PROGRAM GRABBER SCREENSHOT.png [sair|closebutton]
# It closes the window through "Sair" (Alt+F4), or with closebutton as a window manager's close
# button does, by asking the window to close itself.
set -u
program=$1
grabber=$2
screenshot=$3
how=${4:-sair}

if [ "$how" = closebutton ] && ! command -v python3 >/dev/null 2>&1; then
    echo "SKIP: python3 is not installed"
    exit 77
fi
. "$(dirname "$0")/game_under_xvfb.sh"

start_xvfb
unset VELMORA_DRIVE_C
start_game "$program"
wait_for_main_window

xdotool windowfocus --sync "$window"
xdotool key Down
if ! wait_until 30 "$grabber" "$window" "$screenshot"; then
    echo "FAIL: the scene is not drawn within 30 s"
    exit 1
fi
if ! kill -0 "$game" 2>/dev/null; then
    echo "FAIL: the game ended by itself"
    cat "$work/game.log"
    exit 1
fi

if [ "$how" = closebutton ]; then
    python3 "$(dirname "$0")/closewindow.py" "$window"
else
    xdotool key alt+F4
fi
expect_game_exit 0 "on closing"
echo "PASS: window up, scene drawn, clean exit; screenshot in $screenshot"
