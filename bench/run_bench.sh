#!/usr/bin/env bash
# Times Vestrin on generated printouts against a baseline that reads the same
# printout and writes the same number of bytes with standard tools, and checks
# its plot files against the digests in bench/plot_digests.txt.
# Usage: bench/run_bench.sh [BUILD_DIR] [PAIRS]
# Each case runs once to check the files, then PAIRS times Vestrin and the
# baseline in turn. Needs GNU time (/usr/bin/time) and sha256sum. Not run by CTest.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
pairs=${2:-5}
bin=$build/bin
digests=$here/plot_digests.txt
cmake --build "$build" --target Vestrin vestrin_printout_gen -j2 >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/vestrin-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Each run leaves "seconds kilobytes" in $work/time.
run_vestrin() {
    (cd "$dir" && rm -f model_*.dat &&
        echo 1 | /usr/bin/time -f "%e %M" -o "$work/time" "$bin/Vestrin" >/dev/null)
}

run_baseline() {
    (cd "$dir" && rm -f base_*.dat &&
        /usr/bin/time -f "%e %M" -o "$work/time" bash -c "cat kvlhsp >/dev/null; $writes")
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Compares the plot files of case $1 with the recorded digests; 1 when one differs.
check_digests() {
    local size=$1 status=0 file want got
    want=$(awk -v s="$size" '$1 == s && $2 == "kvlhsp" { print $3 }' "$digests")
    got=$(sha256sum "$dir/kvlhsp" | cut -d' ' -f1)
    if [ "$want" != "$got" ]; then
        echo "$size: the printout is not the recorded one; its plot files are not compared" >&2
        return 0
    fi
    while read -r _ file want; do
        got=$(sha256sum "$dir/$file" 2>/dev/null | cut -d' ' -f1)
        if [ "$want" != "$got" ]; then
            echo "$size: $file differs from the recorded plot file" >&2
            status=1
        fi
    done < <(awk -v s="$size" '$1 == s && $2 != "kvlhsp"' "$digests")
    [ -z "$(cd "$dir" && ls model_*.dat | grep -vxFf <(awk -v s="$size" '$1 == s { print $2 }' "$digests"))" ] ||
        { echo "$size: plot files beyond the recorded ones" >&2; status=1; }
    return $status
}

printf '%-8s %7s %8s %6s %8s %8s %9s %7s %6s %9s %10s %6s\n' size nodes elements curves "in MB" \
    "out MB" "Vestrin s" "base s" ratio "peak MiB" "tables MiB" ratio
declare -A seconds elements_of
failed=0
for size in tenth default limit block_e block_f curves; do
    dir=$work/$size
    mkdir -p "$dir"
    counts=$("$build/bench/vestrin_printout_gen" "$size" "$dir/kvlhsp")
    field() { echo "$counts" | awk -v k="$1" '{ for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1) }'; }
    nodes=$(field nodes)
    elements=$(field elements)
    curves=$(field curves)
    tables=$(field tables_bytes)
    cat "$dir/kvlhsp" >/dev/null  # warm the cache for both

    run_vestrin
    check_digests "$size" || failed=1
    writes=""
    outbytes=0
    i=0
    for f in "$dir"/model_*.dat; do
        b=$(stat -c %s "$f")
        outbytes=$((outbytes + b))
        writes="$writes head -c $b /dev/zero > base_$i.dat;"
        i=$((i + 1))
    done

    : >"$work/vt"; : >"$work/bt"; : >"$work/ratio"; peak=0
    for _ in $(seq "$pairs"); do
        run_vestrin
        read -r vt vm <"$work/time"
        run_baseline
        read -r bt _ <"$work/time"
        echo "$vt" >>"$work/vt"
        echo "$bt" >>"$work/bt"
        awk -v v="$vt" -v b="$bt" 'BEGIN { print v / b }' >>"$work/ratio"
        [ "$vm" -gt "$peak" ] && peak=$vm
    done
    vt=$(median <"$work/vt")
    bt=$(median <"$work/bt")
    ratio=$(median <"$work/ratio")
    rm -f "$dir"/model_*.dat "$dir"/base_*.dat
    inbytes=$(stat -c %s "$dir/kvlhsp")
    rm -f "$dir/kvlhsp"
    seconds[$size]=$vt
    elements_of[$size]=$elements
    awk -v s="$size" -v n="$nodes" -v e="$elements" -v c="$curves" -v ib="$inbytes" -v ob="$outbytes" \
        -v vt="$vt" -v bt="$bt" -v r="$ratio" -v vm="$peak" -v tb="$tables" 'BEGIN {
        printf "%-8s %7d %8d %6d %8.1f %8.1f %9.2f %7.2f %6.2f %9.1f %10.1f %6.2f\n",
            s, n, e, c, ib / 1e6, ob / 1e6, vt, bt, r, vm / 1024, tb / 1048576, vm * 1024 / tb }'
done
awk -v t1="${seconds[tenth]}" -v t2="${seconds[limit]}" -v e1="${elements_of[tenth]}" \
    -v e2="${elements_of[limit]}" 'BEGIN {
    printf "limit / tenth: %.1f times the elements, %.1f times the time\n", e2 / e1, t2 / t1 }'
echo "(times: medians of $pairs pairs run in turn, Vestrin then baseline; ratio: median of the pairs' ratios;"
echo " peak: largest resident set of Vestrin's runs; tables: the model and result tables that live for the whole run)"
if [ "$failed" -ne 0 ]; then
    echo "plot files differ from the recorded ones" >&2
    exit 1
fi
