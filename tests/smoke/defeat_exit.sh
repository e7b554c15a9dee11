#!/usr/bin/env bash
# Starts the real game under Xvfb on a copy of the shipped data whose first map holds one enemy far
# too strong, a step below the start. The player steps down, hears him, attacks once and loses.
# After the defeat box one more box must wait for the player (the way back with F9), and closing
# it ends the program with exit code 0, leaving the checkpoint of the map's entry in the data
# folder. Exits 77 (skipped) where Xvfb or xdotool is missing.
#   defeat_exit.sh PROGRAM DRIVE_FOLDER
set -u
program=$1
drive=$2
. "$(dirname "$0")/game_under_xvfb.sh"

start_xvfb
cp -r "$drive" "$work/drive"
export VELMORA_DRIVE_C="$work/drive"
# tut1's persons are blocks of 15 lines from line 32 (strength, x, y, speech, eight pictures,
# walks, active, name); its item's "present" line is 111. Person 1 becomes the enemy at (160, 160),
# standing still; the others and the item go away.
map="$work/drive/velmora/tut1.rpg"
awk 'BEGIN { ORS = "" }
     { line = $0; sub(/\r$/, "", line) }
     NR == 32 { line = "2000" } NR == 33 { line = "160" } NR == 34 { line = "160" }
     NR == 35 { line = "Em guarda!" } NR == 44 { line = "F" } NR == 45 { line = "V" }
     NR > 46 && NR <= 106 && (NR - 45) % 15 == 0 { line = "F" }
     NR == 111 { line = "F" }
     { print line "\r\n" }' "$map" >"$map.novo" && mv "$map.novo" "$map"

start_game "$program"
wait_for_main_window
main=$window

# The newest visible window titled as asked that is not the main window; waits up to 30 s.
next_window() {
    local name=$1 found="" deadline=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$deadline" ]; do
        found=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | grep -vx "$main" | tail -n 1)
        [ -n "$found" ] && break
        if ! kill -0 "$game" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    echo "$found"
}

# Presses Return on the window and waits until it has gone.
answer() {
    local target=$1 deadline=$((SECONDS + 30))
    xdotool windowfocus --sync "$target"
    xdotool key Return
    while [ "$SECONDS" -lt "$deadline" ] && xdotool search --onlyvisible --name '.' 2>/dev/null |
        grep -qx "$target"; do
        sleep 0.1
    done
}

expect_window() {
    local name=$1 what=$2
    found=$(next_window "$name")
    if [ -z "$found" ]; then
        echo "FAIL: no $what appeared"
        cat "$work/game.log"
        exit 1
    fi
}

xdotool windowfocus --sync "$main"
xdotool key Down
expect_window '^Velmora$' "box with the enemy's words"
answer "$found"
expect_window '^Batalha:$' "battle window"
xdotool windowfocus --sync "$found"
xdotool key Return
expect_window '^Velmora$' "box with the player's blow"
answer "$found"
expect_window '^Velmora$' "defeat box"
answer "$found"
expect_window '^Velmora$' "box after the defeat box"
if ! kill -0 "$game" 2>/dev/null; then
    echo "FAIL: the game ended right after the defeat box"
    cat "$work/game.log"
    exit 1
fi
answer "$found"
expect_game_exit 0 "after a defeat"
checkpoint=$(find "$XDG_DATA_HOME" -name pontodecontrole.txt | head -n 1)
if [ -z "$checkpoint" ] || [ "$(head -n 1 "$checkpoint" | tr -d '\r')" != "Velmora ponto de controle 1" ]; then
    echo "FAIL: no checkpoint in $XDG_DATA_HOME"
    exit 1
fi
echo "PASS: the defeat box, one more box, then exit code 0; the checkpoint is $checkpoint"
