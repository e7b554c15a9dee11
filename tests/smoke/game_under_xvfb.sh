# shellcheck shell=bash
# Shared steps of the real-program checks that start the game in a virtual X display. Source it;
# it exits 77 (skipped) where Xvfb or xdotool is missing, and cleans up after itself on exit.
#   start_xvfb [SCREEN [resets]]; release_display; start_game COMMAND...; wait_for_main_window; window_width ID;
#   wait_for_game_end SECONDS; wait_until SECONDS COMMAND...

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb=""
game=""
holder=""
cleanup() {
    [ -n "$game" ] && kill -KILL "$game" 2>/dev/null
    [ -n "$holder" ] && kill "$holder" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# SCREEN is width x height x depth, 1024x768x24 unless given. With "resets" after it the server
# resets whenever its last client leaves, as Xvfb does by default: a program that lets its
# connection go and connects again then finds no display. Until release_display, a client of the
# check's own holds the server so that the game can connect.
# shellcheck disable=SC2120 # most callers take the default screen
start_xvfb() {
    local screen=${1:-1024x768x24}
    local resets=${2:-}
    local display_file="$work/display"
    # The server drops whoever connects while it resets. Every xdotool poll is a last client
    # leaving, so without -noreset a game starting meanwhile could fail to connect or never show
    # its window.
    local noreset=-noreset
    if [ "$resets" = resets ]; then
        noreset=""
    fi
    # shellcheck disable=SC2086 # no option at all when the server is to reset
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp $noreset 3>"$display_file" \
        2>"$work/xvfb.log" &
    xvfb=$!
    local deadline=$((SECONDS + 10))
    while [ ! -s "$display_file" ] && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    if [ ! -s "$display_file" ]; then
        echo "FAIL: Xvfb did not start"
        cat "$work/xvfb.log"
        exit 1
    fi
    DISPLAY=":$(head -n 1 "$display_file")"
    export DISPLAY
    export QT_QPA_PLATFORM=xcb
    if [ "$resets" = resets ]; then
        hold_display
    fi
    # The server has named its display; it must also answer there before a program can use it.
    deadline=$((SECONDS + 10))
    until xdotool getdisplaygeometry >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$xvfb" 2>/dev/null; then
            echo "FAIL: Xvfb does not answer on $DISPLAY"
            cat "$work/xvfb.log"
            exit 1
        fi
        sleep 0.1
    done
    # The game's settings and saved games of a check stay in its own folders, so a zoom the
    # tester chose never changes what the check sees.
    export XDG_CONFIG_HOME="$work/config"
    export XDG_DATA_HOME="$work/data"
    # A machine without a session bus has D-Bus start one through the display for Qt's
    # accessibility bridge; under load that now and then never answers and holds the game's
    # start-up before its window shows. A bus address that names nothing fails at once instead.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
}

# A client that stays connected, tried again until the server takes it.
hold_display() {
    if ! command -v xprop >/dev/null 2>&1; then
        echo "SKIP: xprop is not installed"
        exit 77
    fi
    local deadline=$((SECONDS + 10))
    while [ "$SECONDS" -lt "$deadline" ]; do
        xprop -root -spy >/dev/null 2>&1 &
        holder=$!
        sleep 0.3
        kill -0 "$holder" 2>/dev/null && return
    done
    echo "FAIL: no client could stay connected to $DISPLAY"
    exit 1
}

# From now on the game is the server's only lasting client.
release_display() {
    kill "$holder" 2>/dev/null
    wait "$holder" 2>/dev/null
    holder=""
}

# The game's output goes to $work/game.log; its process id is $game.
start_game() {
    "$@" >"$work/game.log" 2>&1 &
    game=$!
}

# Sets $window to the first visible window titled Velmora, the main window or an error box. The
# game has 30 s to show it, as a machine busy with builds can be slow.
wait_for_velmora_window() {
    window=""
    local deadline=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$deadline" ]; do
        # Nothing found is no failure here, also for a caller that sets pipefail.
        window=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "FAIL: no window titled Velmora appeared within 30 s"
        cat "$work/game.log"
        exit 1
    fi
}

# The width in pixels of the window with this id.
window_width() {
    xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'
}

# The main window is 609 pixels wide; anything else titled Velmora is an error box.
wait_for_main_window() {
    wait_for_velmora_window
    local width
    width=$(window_width "$window")
    if [ "$width" != 609 ]; then
        echo "FAIL: the window titled Velmora is $width pixels wide, not the main window"
        cat "$work/game.log"
        exit 1
    fi
}

# Runs COMMAND every tenth of a second until it succeeds, for up to SECONDS; fails as the last run
# did. A check waits for what it looks for rather than for a fixed time, which a loaded machine
# can overrun and an idle one wastes.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            return 1
        fi
        sleep 0.1
    done
}

# Waits up to SECONDS for the game to end and sets $status to its exit code; fails if it does not.
wait_for_game_end() {
    local deadline=$((SECONDS + $1))
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game" 2>/dev/null; then
        echo "FAIL: the game still runs $1 s later"
        cat "$work/game.log"
        exit 1
    fi
    wait "$game"
    # shellcheck disable=SC2034 # read by the checks that source this
    status=$?
    game=""
}

# Waits up to 30 s for the game to end with the exit code EXPECTED; otherwise fails, saying WHEN
# it ended and showing what it wrote.
expect_game_exit() {
    local expected=$1 when=$2
    wait_for_game_end 30
    if [ "$status" -ne "$expected" ]; then
        echo "FAIL: $when the game exited with $status, not $expected"
        cat "$work/game.log"
        exit 1
    fi
}
