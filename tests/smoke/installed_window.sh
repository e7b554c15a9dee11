#!/usr/bin/env bash
# Installs the game into a fresh prefix and runs the real-window check on the installed program,
# which must find its data without any setting, once its launcher is seen to start it.
#   installed_window.sh BUILD-DIR GRABBER SCREENSHOT.png
set -eu
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
program=$prefix/games/velmora
launcher=$(find "$prefix/share/applications" -name '*.desktop')
if ! grep -qxF "Exec=$program" "$launcher"; then
    echo "FAIL: the launcher does not start $program: $(grep '^Exec=' "$launcher")"
    exit 1
fi
"$(dirname "$0")/real_window.sh" "$program" "$2" "$3"
