#!/usr/bin/env bash
# Packs the build with CPack as a Debian package and has Debian's own checker look at it: no error
# and no warning may remain (informational tags are left to read). Exits 77 (skipped) where the
# checker is missing.
#   deb_lintian.sh CPACK BUILD-DIR
set -u
cpack=$1
build=$2

. "$(dirname "$0")/deb_pack.sh"
pack_deb "$cpack" "$build" dpkg-deb lintian
# Errors and warnings only; lintian's own exit code also fails on them.
lintian --fail-on error,warning "$package" \
    2>&1 | grep -v 'running with root privileges' | tee "$work/lintian.log"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] || grep -Eq '^[EW]: ' "$work/lintian.log"; then
    echo "FAIL: lintian does not accept $(basename "$package")"
    exit 1
fi
echo "PASS: lintian accepts $(basename "$package")"
