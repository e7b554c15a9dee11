#!/usr/bin/env bash
# Packs the build with CPack as a Debian package into OUT-DIR, emptied first: the package checks
# that follow look at this one package, so it is packed once. Exits 77 (skipped) where a Debian
# tool the packing needs is missing.
#   deb_pack.sh CPACK BUILD-DIR OUT-DIR
set -u
cpack=$1
build=$2
out=$3

. "$(dirname "$0")/deb_packed.sh"
require_tools dpkg-deb dpkg-shlibdeps

rm -rf "$out"
mkdir -p "$out"
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    echo "FAIL: cpack could not build the package"
    cat "$out/cpack.log"
    exit 1
fi
package=$(deb_in "$out")
if [ -z "$package" ]; then
    echo "FAIL: cpack made no .deb"
    cat "$out/cpack.log"
    exit 1
fi
echo "PASS: packed $(basename "$package")"
