#!/usr/bin/env bash
# Starts the real game in a real window under Xvfb, walks one step, photographs the window and
# closes it, expecting a clean exit. Exits 77 (skipped) where Xvfb or xdotool is missing.
#   real_window.sh PROGRAM GRABBER SCREENSHOT.png [sair|closebutton]
# It closes the window through "&Sair" (Alt+F4), or with closebutton as a window manager's close
# button does, by asking the window to close itself.
set -u
program=$1
grabber=$2
screenshot=$3
how=${4:-sair}

tools=(Xvfb xdotool)
[ "$how" = closebutton ] && tools+=(python3)
for tool in "${tools[@]}"; do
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
unset VELMORA_DRIVE_C

"$program" >"$work/game.log" 2>&1 &
game=$!

window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "FAIL: no window titled Velmora appeared"
    cat "$work/game.log"
    exit 1
fi

width=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
if [ "$width" != 609 ]; then
    echo "FAIL: the window titled Velmora is $width pixels wide, not the main window (an error box?)"
    exit 1
fi

sleep 3
if ! kill -0 "$game" 2>/dev/null; then
    echo "FAIL: the game ended within 3 s"
    cat "$work/game.log"
    exit 1
fi

xdotool windowfocus --sync "$window"
xdotool key Down
sleep 1.5
if ! "$grabber" "$window" "$screenshot"; then
    echo "FAIL: the scene is not drawn"
    exit 1
fi

if [ "$how" = closebutton ]; then
    python3 "$(dirname "$0")/closewindow.py" "$window"
else
    xdotool key alt+F4
fi
for _ in $(seq 50); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
    echo "FAIL: the window did not close"
    exit 1
fi
wait "$game"
status=$?
game=""
if [ "$status" -ne 0 ]; then
    echo "FAIL: the game exited with $status"
    cat "$work/game.log"
    exit 1
fi
echo "PASS: window up, scene drawn, clean exit; screenshot in $screenshot"
