#!/usr/bin/env bash
# The walking game's benchmark at a given commit beside the working tree's, both built Release,
# run in turns so that a busy moment weighs on both alike. Prints each benchmark's median CPU time
# per build and their ratio (now / then).
#   bench/compare.sh COMMIT [ROUNDS]
# Builds go under $VELMORA_BENCH_DIR (default /tmp/velmora-bench) and are reused by the next run.
set -euo pipefail
base=$1
rounds=${2:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
work=${VELMORA_BENCH_DIR:-${TMPDIR:-/tmp}/velmora-bench}
commit=$(git -C "$here" rev-parse --verify "$base^{commit}")
then_source=$work/source-$commit
# The working tree's build is named after its folder, so several checkouts can share the builds.
now_build=$work/build-now-$(printf '%s' "$here" | cksum | cut -d' ' -f1)
mkdir -p "$work"

if [ ! -d "$then_source" ]; then
    mkdir -p "$then_source.part"
    git -C "$here" archive "$commit" | tar -x -C "$then_source.part"
    mv "$then_source.part" "$then_source"
fi

build_benchmark() {
    local source=$1 folder=$2
    cmake -S "$source" -B "$folder" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=ON >/dev/null
    cmake --build "$folder" -j2 --target velmora_bench >/dev/null
}
echo "building ${commit:0:7} and the working tree..." >&2
build_benchmark "$then_source" "$work/build-$commit"
build_benchmark "$here" "$now_build"

export QT_QPA_PLATFORM=offscreen
results=$work/results.csv
: >"$results"
# One line per run and benchmark: build,name,cpu time in microseconds.
run_once() {
    local label=$1 program=$2
    "$program" --benchmark_format=csv --benchmark_min_time=0.5 2>/dev/null |
        awk -F, -v label="$label" '
            NR > 1 && $1 != "" {
                gsub(/"/, "", $1)
                scale = $5 == "ns" ? 0.001 : $5 == "ms" ? 1000 : 1
                printf "%s,%s,%.2f\n", label, $1, $4 * scale
            }' >>"$results"
}
for round in $(seq "$rounds"); do
    echo "round $round of $rounds" >&2
    run_once base "$work/build-$commit/bin/velmora_bench"
    run_once now "$now_build/bin/velmora_bench"
done

median_of() {
    awk -F, -v label="$1" -v name="$2" '$1 == label && $2 == name {print $3}' "$results" |
        sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'
}
printf '%-28s %12s %12s %7s\n' benchmark "${commit:0:7} µs" "now µs" ratio
awk -F, '$1 == "now" && !seen[$2]++ {print $2}' "$results" | while read -r name; do
    then_time=$(median_of base "$name")
    now_time=$(median_of now "$name")
    [ -n "$then_time" ] || continue
    awk -v n="$name" -v a="$then_time" -v b="$now_time" \
        'BEGIN { printf "%-28s %12.1f %12.1f %6.2fx\n", n, a, b, b / a }'
done
