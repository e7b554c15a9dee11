# shellcheck shell=bash
# Sourced by the package checks: finds the package deb_pack.sh made in OUT-DIR and sets $package,
# and $work to a temporary folder that goes when the check ends. Exits 77 (skipped) where a tool
# the check needs is missing.
#   packed_deb OUT-DIR TOOL...
packed_deb() {
    local out=$1
    shift
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done

    package=$(find "$out" -maxdepth 1 -name '*.deb' | head -n 1)
    if [ -z "$package" ]; then
        echo "FAIL: no package in $out: the packing step did not run or failed"
        exit 1
    fi
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}
