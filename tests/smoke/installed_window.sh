#!/usr/bin/env bash
# Installs the game into a fresh prefix and runs the real-window check on the installed program,
# which must find its data without any setting.
#   installed_window.sh BUILD-DIR GRABBER SCREENSHOT.png
set -eu
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
"$(dirname "$0")/real_window.sh" "$prefix/bin/velmora" "$2" "$3"
