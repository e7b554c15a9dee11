#!/usr/bin/env bash
# Starts the real game under Xvfb, sends it a termination signal and expects it to end as "Sair"
# does, with exit code 0. Exits 77 (skipped) where Xvfb or xdotool is missing.
#   signal_exit.sh PROGRAM TERM|INT
set -u
program=$1
signal=$2
. "$(dirname "$0")/game_under_xvfb.sh"

start_xvfb
unset VELMORA_DRIVE_C
# A shell starts background jobs with SIGINT ignored; a game run from a terminal has it as usual.
start_game env --default-signal="$signal" "$program"
# The handlers are in place before the window shows.
wait_for_main_window
if ! kill -0 "$game" 2>/dev/null; then
    echo "FAIL: the game ended by itself"
    cat "$work/game.log"
    exit 1
fi

kill -s "$signal" "$game"
expect_game_exit 0 "on SIG$signal"
echo "PASS: SIG$signal ended the game with exit code 0"
