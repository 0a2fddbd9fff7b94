#!/bin/sh
# web_answer_bounds.sh BIN_DIR: starts the loopback web double with answers of 1 GiB
# (declared, undeclared, and 1 GiB of zeros gzip-compressed to about 1 MB) and a stalled
# one, and asks for each through bin/web_answer_bounds under /usr/bin/time -v. The
# figures to read: each answer "failed ... larger than 8 MB", the stalled one "time-out",
# and "Maximum resident set size".
set -e
bin=${1:-build/bin}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=$(mktemp)
python3 "$root/tests/web_double/web_double.py" 0 "$here/web/huge_answers.json" > "$out" &
double=$!
trap 'kill $double 2>/dev/null; rm -f "$out"' EXIT
while [ ! -s "$out" ]; do sleep 0.1; done
base=http://127.0.0.1:$(head -n 1 "$out")
# The double compresses its gigabyte of zeros before the first answer: the huge answers
# get a long stall time-out, the stalled one a short one.
/usr/bin/time -v "$bin/web_answer_bounds" --stall 120 --form json \
  "$base/gib/declared" "$base/gib/undeclared" "$base/gib/gzip" 2>&1 |
  grep -E "octets|peak|Maximum resident|Elapsed"
/usr/bin/time -v "$bin/web_answer_bounds" --stall 2 --form json "$base/stall" 2>&1 |
  grep -E "octets|peak|Maximum resident|Elapsed"
