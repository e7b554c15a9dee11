#!/usr/bin/env bash
# Packs the build with CPack as a Debian package into OUT-DIR, emptied first: the package checks
# that follow look at this one package, so it is packed once. Exits 77 (skipped) where a Debian
# tool the packing needs is missing.
#   deb_pack.sh CPACK BUILD-DIR OUT-DIR
set -u
cpack=$1
build=$2
out=$3

for tool in dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

rm -rf "$out"
mkdir -p "$out"
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    echo "FAIL: cpack could not build the package"
    cat "$out/cpack.log"
    exit 1
fi
if ! find "$out" -maxdepth 1 -name '*.deb' | grep -q .; then
    echo "FAIL: cpack made no .deb"
    cat "$out/cpack.log"
    exit 1
fi
echo "PASS: packed $(basename "$(find "$out" -maxdepth 1 -name '*.deb' | head -n 1)")"
