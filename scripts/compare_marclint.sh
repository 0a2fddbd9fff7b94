#!/bin/sh
# Times the validation of the same bibliographic records by validate_records and by
# marclint (Debian's libmarc-lint-perl), and prints both times and their ratio.
#   scripts/compare_marclint.sh BUILD_DIR FILE...
# The ISO 2709 files are joined into one file first; both tools read that file.
# RUNS=N (default 1) times the two tools N times, one after the other in turn, and also
# prints the median of each and the ratio of the medians: on a shared machine single
# runs of either tool vary by half.
set -eu
build=$1
shift
runs=${RUNS:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat "$@" > "$work/records.mrc"
count=$(tr -cd '\035' < "$work/records.mrc" | wc -c)
# A first run lets the validator write its tag-table cache, as in daily use.
"$build/bin/validate_records" "$work/records.mrc" > /dev/null
now() { date +%s.%N; }
echo "records: $count"
i=0
while [ "$i" -lt "$runs" ]; do
    t0=$(now)
    "$build/bin/validate_records" "$work/records.mrc" > "$work/ours.txt"
    t1=$(now)
    marclint --quiet "$work/records.mrc" > "$work/lint.txt" 2>&1 || true
    t2=$(now)
    echo "$t0 $t1 $t2" >> "$work/times.txt"
    awk -v a="$t0" -v b="$t1" -v c="$t2" 'BEGIN {
        ours = b - a; lint = c - b;
        printf "validate_records: %.3f s  marclint: %.3f s  ratio: %.3f\n", ours, lint, ours / lint }'
    i=$((i + 1))
done
if [ "$runs" -gt 1 ]; then
    awk '{ ours[NR] = $2 - $1; lint[NR] = $3 - $2 }
        function median(v, n,   i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }
        END { o = median(ours, NR); l = median(lint, NR);
              printf "median of %d runs: validate_records: %.3f s  marclint: %.3f s  ratio: %.3f\n", NR, o, l, o / l }' \
        "$work/times.txt"
fi
echo "messages: validate_records $(grep -vc '^record ' "$work/ours.txt"), marclint $(grep -c . "$work/lint.txt")"
