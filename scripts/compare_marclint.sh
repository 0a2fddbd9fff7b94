#!/bin/sh
# Times one validation of the same bibliographic records by validate_records and by
# marclint (Debian's libmarc-lint-perl), and prints both times and their ratio.
#   scripts/compare_marclint.sh BUILD_DIR FILE...
# The ISO 2709 files are joined into one file first; both tools read that file.
set -eu
build=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat "$@" > "$work/records.mrc"
count=$(tr -cd '\035' < "$work/records.mrc" | wc -c)
# A first run lets the validator write its tag-table cache, as in daily use.
"$build/bin/validate_records" "$work/records.mrc" > /dev/null
now() { date +%s.%N; }
t0=$(now)
"$build/bin/validate_records" "$work/records.mrc" > "$work/ours.txt"
t1=$(now)
marclint --quiet "$work/records.mrc" > "$work/lint.txt" 2>&1 || true
t2=$(now)
awk -v n="$count" -v a="$t0" -v b="$t1" -v c="$t2" 'BEGIN {
    ours = b - a; lint = c - b;
    printf "records: %d\nvalidate_records: %.3f s\nmarclint: %.3f s\nratio: %.3f\n", n, ours, lint, ours / lint }'
echo "messages: validate_records $(grep -vc '^record ' "$work/ours.txt"), marclint $(grep -c . "$work/lint.txt")"
