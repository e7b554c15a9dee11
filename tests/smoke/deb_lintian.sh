#!/usr/bin/env bash
# Has Debian's own checker look at the package deb_pack.sh made in OUT-DIR: no error and no
# warning may remain (informational tags are left to read). Exits 77 (skipped) where the checker
# is missing.
#   deb_lintian.sh OUT-DIR
set -u

. "$(dirname "$0")/deb_packed.sh"
packed_deb "$1" lintian
# Errors and warnings only; lintian's own exit code also fails on them.
lintian --fail-on error,warning "$package" \
    2>&1 | grep -v 'running with root privileges' | tee "$work/lintian.log"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] || grep -Eq '^[EW]: ' "$work/lintian.log"; then
    echo "FAIL: lintian does not accept $(basename "$package")"
    exit 1
fi
echo "PASS: lintian accepts $(basename "$package")"
