# shellcheck shell=bash
# Sourced by the package steps: the packing (deb_pack.sh) and the checks of what it packed.
#   require_tools TOOL...   exits 77 (skipped) where one of them is missing
#   deb_in OUT-DIR          prints the package in OUT-DIR, or nothing
#   packed_deb OUT-DIR TOOL...
#                           sets $package to the package deb_pack.sh made in OUT-DIR, and $work to
#                           a temporary folder that goes when the check ends

require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}

deb_in() {
    find "$1" -maxdepth 1 -name '*.deb' | head -n 1
}

packed_deb() {
    local out=$1
    shift
    require_tools "$@"
    package=$(deb_in "$out")
    if [ -z "$package" ]; then
        echo "FAIL: no package in $out: the packing step did not run or failed"
        exit 1
    fi
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}
