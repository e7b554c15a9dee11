#!/usr/bin/env bash
# Starts the real game under Xvfb on a copy of its data whose first map plays a short MIDI tune,
# records what the game sends to the speakers (SDL's disk audio driver writes it to a file) and
# expects the tune's note to sound, fall silent and sound again: the tune loops. Exits 77
# (skipped) where Xvfb or xdotool is missing.
#   midi_loop.sh PROGRAM DRIVE-FOLDER
set -u
program=$1
drive=$2
. "$(dirname "$0")/game_under_xvfb.sh"

cp -r "$drive" "$work/drive_c"
# One note for a quarter of a second, then silence to the end of the first second.
printf 'MThd\0\0\0\6\0\0\0\1\0\140MTrk\0\0\0\16\0\220\74\144\60\200\74\0\201\20\377\57\0' \
    >"$work/drive_c/velmora/toque.mid"
# The map's second line names its music.
sed -i '2s/.*/c:\\velmora\\toque.mid\r/' "$work/drive_c/velmora/tut1.rpg"

start_xvfb
export VELMORA_DRIVE_C="$work/drive_c"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/som.raw"
start_game "$program"
wait_for_main_window

# 16-bit mono samples at 22050 Hz, measured in tenths of a second: the mean loudness of each. A
# note counts when it holds for its quarter second (two loud tenths in a row) after at least
# three quiet tenths; a tune restarted before its end cuts the note short every time.
loudness() {
    od -An -v -td2 -w2 "$work/som.raw" 2>/dev/null |
        awk '{ s += ($1 < 0 ? -$1 : $1); n++; if (n == 2205) { printf "%d ", s / n; s = 0; n = 0 } }'
}
whole_notes() {
    loudness | awk '{ armed = 1; quiet = 0; for (i = 1; i < NF; i++) {
        if (armed && $i >= 800 && $(i + 1) >= 800) { starts++; armed = 0 }
        quiet = ($i < 30) ? quiet + 1 : 0
        if (quiet >= 3) { armed = 1 } } } END { print starts + 0 }'
}
# Listens until the note has sounded whole twice, the second time after the tune's end; the game
# must play on all the while.
note_sounded_again() {
    kill -0 "$game" 2>/dev/null && [ "$(whole_notes)" -ge 2 ]
}
wait_until 60 note_sounded_again
starts=$(whole_notes)
if ! kill -0 "$game" 2>/dev/null; then
    echo "FAIL: the game ended while its tune played"
    cat "$work/game.log"
    exit 1
fi
kill -KILL "$game"
wait "$game" 2>/dev/null
game=""

if [ ! -s "$work/som.raw" ]; then
    echo "FAIL: the game sent nothing to the disk audio driver"
    cat "$work/game.log"
    exit 1
fi
if [ "$starts" -lt 2 ]; then
    echo "FAIL: the whole note sounded $starts time(s) in 60 s; loudness by tenths of a second:"
    loudness
    echo
    cat "$work/game.log"
    exit 1
fi
echo "PASS: the MIDI tune played its whole note $starts times"
