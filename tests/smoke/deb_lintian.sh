#!/usr/bin/env bash
# Packs the build with CPack as a Debian package and has Debian's own checker look at it: no error
# and no warning may remain (informational tags are left to read). Exits 77 (skipped) where the
# checker is missing.
#   deb_lintian.sh CPACK BUILD-DIR
set -u
cpack=$1
build=$2

for tool in dpkg-deb lintian; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    echo "FAIL: cpack could not build the package"
    cat "$work/cpack.log"
    exit 1
fi
package=$(find "$work/out" -maxdepth 1 -name '*.deb' | head -n 1)
# Errors and warnings only; lintian's own exit code also fails on them.
lintian --fail-on error,warning "$package" \
    2>&1 | grep -v 'running with root privileges' | tee "$work/lintian.log"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] || grep -Eq '^[EW]: ' "$work/lintian.log"; then
    echo "FAIL: lintian does not accept $(basename "$package")"
    exit 1
fi
echo "PASS: lintian accepts $(basename "$package")"
