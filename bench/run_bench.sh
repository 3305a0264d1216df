#!/usr/bin/env bash
# Times Vestrin on generated printouts of three sizes against a baseline that
# reads the same printout and writes the same number of bytes with standard
# tools. Usage: bench/run_bench.sh [BUILD_DIR] [RUNS]
# Needs GNU time (/usr/bin/time). Not run by CTest.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-3}
bin=$build/bin
cmake --build "$build" --target Vestrin vestrin_printout_gen -j4 >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/vestrin-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Best of $runs: prints "seconds kilobytes".
measure() {
    local best_t="" best_m="" out t m
    for _ in $(seq "$runs"); do
        "$@"
        out=$(cat "$work/time")
        t=${out% *}
        m=${out#* }
        if [ -z "$best_t" ] || awk "BEGIN{exit !($t < $best_t)}"; then best_t=$t; fi
        if [ -z "$best_m" ] || [ "$m" -gt "$best_m" ]; then best_m=$m; fi
    done
    echo "$best_t $best_m"
}

run_vestrin() {
    (cd "$dir" && rm -f model_*.dat &&
        echo 1 | /usr/bin/time -f "%e %M" -o "$work/time" "$bin/Vestrin" >/dev/null)
}

run_baseline() {
    (cd "$dir" && rm -f base_*.dat &&
        /usr/bin/time -f "%e %M" -o "$work/time" bash -c "cat kvlhsp >/dev/null; $writes")
}

printf '%-8s %7s %8s %8s %8s %9s %7s %6s %9s %9s %10s %6s\n' size nodes elements "in MB" "out MB" \
    "Vestrin s" "base s" ratio "peak MiB" "base MiB" "tables MiB" ratio
declare -A seconds elements_of
for size in tenth default limit; do
    dir=$work/$size
    mkdir -p "$dir"
    counts=$("$bin/vestrin_printout_gen" "$size" "$dir/kvlhsp")
    nodes=$(echo "$counts" | awk '{print $2}')
    elements=$(echo "$counts" | awk '{print $4}')
    tables=$(echo "$counts" | awk '{for (i = 1; i < NF; ++i) if ($i == "tables_bytes") print $(i + 1)}')
    cat "$dir/kvlhsp" >/dev/null  # warm the cache for both

    read -r vt vm < <(measure run_vestrin)
    writes=""
    outbytes=0
    i=0
    for f in "$dir"/model_*.dat; do
        b=$(stat -c %s "$f")
        outbytes=$((outbytes + b))
        writes="$writes head -c $b /dev/zero > base_$i.dat;"
        i=$((i + 1))
    done
    read -r bt bm < <(measure run_baseline)
    rm -f "$dir"/model_*.dat "$dir"/base_*.dat
    inbytes=$(stat -c %s "$dir/kvlhsp")
    rm -f "$dir/kvlhsp"
    seconds[$size]=$vt
    elements_of[$size]=$elements
    awk -v s="$size" -v n="$nodes" -v e="$elements" -v ib="$inbytes" -v ob="$outbytes" \
        -v vt="$vt" -v bt="$bt" -v vm="$vm" -v bm="$bm" -v tb="$tables" 'BEGIN {
        printf "%-8s %7d %8d %8.1f %8.1f %9.2f %7.2f %6.2f %9.1f %9.1f %10.1f %6.2f\n",
            s, n, e, ib / 1e6, ob / 1e6, vt, bt, vt / bt, vm / 1024, bm / 1024, tb / 1048576, vm * 1024 / tb }'
done
awk -v t1="${seconds[tenth]}" -v t2="${seconds[limit]}" -v e1="${elements_of[tenth]}" \
    -v e2="${elements_of[limit]}" 'BEGIN {
    printf "limit / tenth: %.1f times the elements, %.1f times the time\n", e2 / e1, t2 / t1 }'
echo "(time: best of $runs runs; peak: resident set; tables: the post-processor's model and result tables for these counts, with one step's work tables)"
