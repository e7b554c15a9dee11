#!/usr/bin/env bash
# Sourced by the package checks: with the Debian tools it is given all installed, packs the build
# with CPack into a temporary folder that goes when the check ends, and sets $work and $package.
# Exits 77 (skipped) where a tool is missing.
#   pack_deb CPACK BUILD-DIR TOOL...
pack_deb() {
    local cpack=$1 build=$2
    shift 2
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done

    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT

    if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1
    then
        echo "FAIL: cpack could not build the package"
        cat "$work/cpack.log"
        exit 1
    fi
    package=$(find "$work/out" -maxdepth 1 -name '*.deb' | head -n 1)
    if [ -z "$package" ]; then
        echo "FAIL: cpack made no .deb"
        cat "$work/cpack.log"
        exit 1
    fi
}
