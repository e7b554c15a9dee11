#!/usr/bin/env bash
# Thirty changes of zoom and of the whole screen in the real game, on an X server that resets when
# its last client leaves: a program that let its connection to the display go would find none
# again and end. After each change the same game runs, its window is up at the factor the settings
# say, and in a window its scene (brought back to the game's own pixels) is the one it showed
# before the first change. Exits 77 (skipped) where Xvfb, xdotool or xprop is missing.
#   zoom_live.sh PROGRAM GRABBER
set -u
program=$1
grabber=$2
. "$(dirname "$0")/game_under_xvfb.sh"

# 1920 x 1080: a window takes the factors 1 to 3, and the whole screen 3.
screen_width=1920
start_xvfb "${screen_width}x1080x24" resets
unset VELMORA_DRIVE_C
mkdir -p "$XDG_CONFIG_HOME/Velmora"
printf '[janela]\nzoom=1\ntelacheia=false\n' >"$XDG_CONFIG_HOME/Velmora/velmora.ini"
start_game "$program"
wait_for_main_window
release_display

settings="$XDG_CONFIG_HOME/Velmora/velmora.ini"
setting() {
    sed -n "s/^$1=//p" "$settings"
}

fail() {
    echo "FAIL after change $change ($key): $1"
    cat "$work/game.log"
    exit 1
}

# The game's only window titled Velmora, its own or the frame that fills the screen.
find_window() {
    window=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ]
}

# What the factor should be after each key, worked out apart from the game: the zoom keys step
# the chosen factor from the one drawn, within 1 to 4, and the window is drawn at it up to 3, the
# largest it fits whole at; on the whole screen they do nothing. F11 goes in and out of it.
zoom=1
chosen=1
full=false
expect() {
    if [ "$1" = F11 ]; then
        if [ "$full" = false ]; then full=true; else full=false; fi
        return 0
    fi
    [ "$full" = true ] && return 0
    case "$1" in
    ctrl+plus) chosen=$((zoom < 4 ? zoom + 1 : 4)) ;;
    ctrl+minus) chosen=$((zoom > 1 ? zoom - 1 : 1)) ;;
    ctrl+0) chosen=1 ;;
    esac
    zoom=$((chosen < 3 ? chosen : 3))
}

# The settings, the window and, in a window, the scene as they should be.
window_is_as_expected() {
    find_window || return 1
    local width
    width=$(window_width "$window")
    if [ "$full" = true ]; then
        [ "$width" = "$screen_width" ] && [ "$(setting telacheia)" = true ]
    else
        [ "$width" = $((609 * zoom)) ] && [ "$(setting telacheia)" = false ] &&
            [ "$(setting zoom)" = "$chosen" ] &&
            "$grabber" "$window" "$work/scene.png" scene "$zoom" >/dev/null &&
            cmp -s "$work/scene.png" "$work/scene-before.png"
    fi
}

change=0
key=Right
xdotool windowfocus --sync "$window"
xdotool key Right
# The player a step off his start: the scene once it has settled, in the game's own pixels.
sleep 1
"$grabber" "$window" "$work/scene-before.png" scene 1 >/dev/null || fail "no scene to compare"

keys=(ctrl+plus ctrl+plus ctrl+minus F11 F11 ctrl+0 ctrl+plus ctrl+plus ctrl+plus F11
      ctrl+minus F11 ctrl+minus ctrl+minus ctrl+plus F11 F11 ctrl+0 F11 ctrl+plus
      F11 ctrl+plus ctrl+minus ctrl+0 ctrl+plus F11 ctrl+0 F11 ctrl+minus ctrl+plus)
for key in "${keys[@]}"; do
    change=$((change + 1))
    find_window || fail "no window to press the key in"
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key "$key"
    expect "$key"
    if ! wait_until 15 window_is_as_expected; then
        kill -0 "$game" 2>/dev/null || fail "the game has ended"
        fail "the window is not at factor $zoom (whole screen: $full)"
    fi
    kill -0 "$game" 2>/dev/null || fail "the game has ended"
done
[ "$change" -eq 30 ] || fail "only $change changes were made"

xdotool key alt+F4
expect_game_exit 0 "on closing"
echo "PASS: 30 changes of zoom and whole screen on a resetting server, the same game throughout"
