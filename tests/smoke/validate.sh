#!/usr/bin/env bash
# Runs a desktop validator on a generated file, and exits 77 (skipped) where the validator is
# not installed.
#   validate.sh TOOL [ARGUMENT...] FILE
set -u
if ! command -v "$1" >/dev/null 2>&1; then
    echo "SKIP: $1 is not installed"
    exit 77
fi
"$@"
status=$?
[ "$status" -eq 0 ] && echo "PASS: $1 accepts ${!#}"
exit "$status"
