#!/bin/sh
# Times the validation of the same bibliographic records by validate_records and by
# marclint (Debian's libmarc-lint-perl), and prints both times and their ratio.
#   scripts/compare_marclint.sh BUILD_DIR FILE...
# The ISO 2709 files are joined into one file first; both tools read that file.
# RUNS=N (default 1) times the two tools N times, one after the other in turn, and also
# prints the median and the range of each and of the ratio: on a shared machine single
# runs of either tool vary by half. Beside the elapsed time each run gives the processor
# time (user and system) of the tool, which a loaded machine disturbs less. The load
# average before and after the runs is printed with them: a figure taken on a busy
# machine says so. Pin the script to one core (taskset -c N) to time both tools there.
# marclint is not among the packages scripts/deps.sh installs: no test or benchmark runs
# this script (apt-get install libmarc-lint-perl gives it).
set -eu
build=$1
shift
runs=${RUNS:-1}
if ! command -v marclint > /dev/null; then
    echo "marclint is missing: apt-get install libmarc-lint-perl" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat "$@" > "$work/records.mrc"
count=$(tr -cd '\035' < "$work/records.mrc" | wc -c)
# A first run lets the validator write its tag-table cache, as in daily use.
"$build/bin/validate_records" "$work/records.mrc" > /dev/null
# One run of a command: its elapsed and its processor time in seconds, standard output
# and standard error to the file named first.
timed() {
    python3 -c '
import resource, subprocess, sys, time
out = open(sys.argv[1], "wb")
before = resource.getrusage(resource.RUSAGE_CHILDREN)
start = time.perf_counter()
subprocess.run(sys.argv[2:], stdout=out, stderr=subprocess.STDOUT)
elapsed = time.perf_counter() - start
after = resource.getrusage(resource.RUSAGE_CHILDREN)
cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
print("%.6f %.6f" % (elapsed, cpu))' "$@"
}
echo "records: $count"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
i=0
while [ "$i" -lt "$runs" ]; do
    ours=$(timed "$work/ours.txt" "$build/bin/validate_records" "$work/records.mrc")
    lint=$(timed "$work/lint.txt" marclint --quiet "$work/records.mrc")
    echo "$ours $lint" >> "$work/times.txt"
    echo "$ours $lint" | awk '{
        printf "validate_records: %.3f s (cpu %.3f s)  marclint: %.3f s (cpu %.3f s)  ratio: %.3f (cpu %.3f)\n",
               $1, $2, $3, $4, $1 / $3, $2 / $4 }'
    i=$((i + 1))
done
if [ "$runs" -gt 1 ]; then
    awk '{ ours[NR] = $1; lint[NR] = $3; ratio[NR] = $1 / $3; cours[NR] = $2; clint[NR] = $4; cratio[NR] = $2 / $4 }
        function sort(v, n,   i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t } }
        function median(v, n) { sort(v, n); return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }
        END { o = median(ours, NR); l = median(lint, NR); co = median(cours, NR); cl = median(clint, NR)
              printf "median of %d runs: validate_records: %.3f s (cpu %.3f s)  marclint: %.3f s (cpu %.3f s)\n", NR, o, co, l, cl
              printf "ratio of the medians: %.3f (cpu %.3f)\n", o / l, co / cl
              m = median(ratio, NR); lo = ratio[1]; hi = ratio[NR]
              cm = median(cratio, NR); clo = cratio[1]; chi = cratio[NR]
              printf "ratio per run: median %.3f, range %.3f-%.3f (cpu: median %.3f, range %.3f-%.3f)\n", m, lo, hi, cm, clo, chi }' \
        "$work/times.txt"
fi
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "messages: validate_records $(grep -vc '^record ' "$work/ours.txt"), marclint $(grep -c . "$work/lint.txt")"
