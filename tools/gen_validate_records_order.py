#!/usr/bin/env python3
"""Writes bench/validate_records.order, the order in which the linker lays out the
functions of validate_records (lld's --symbol-ordering-file).

A run of validate_records touches a few thousand of the program's functions, scattered
over its ten megabytes of code: each page of code it touches costs a page fault, which
maps the sixteen pages around it, so a short run mapped nearly all of the code. Laid out
together at the front, the functions a run calls sit on a few hundred pages.

The functions are the ones a Release build of validate_records runs (counted by
callgrind, `valgrind --tool=callgrind --demangle=no`) on the record files below, in report
and in change mode, each run after one that wrote the tag-table cache (the start of every
later run); in the order callgrind first meets them, each once; only names the program
itself defines (`nm`), so the C library's are left out. The list is a layout only: a
name the program no longer has is passed over by the linker, and a new function missing
from the list is placed after the listed ones, as without the list.

    python3 tools/gen_validate_records_order.py BUILD_DIR [OUT]

BUILD_DIR is a Release tree (the names of its optimised functions); OUT defaults to
bench/validate_records.order. Needs valgrind and nm.
"""

import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "records")
# Bibliographic records in MARC-8 and UTF-8, authority records, MARCXML.
RUNS = [
    ("lul_fre_100.mrc", []),
    ("lul_fre_100.mrc", ["--change"]),
    ("auth-subset100.mrc", []),
    ("auth-subset100.mrc", ["--change"]),
    ("chabon.mrc", []),
    ("evergreen-auth_lc.xml", []),
]
FUNCTION = re.compile(r"^c?fn=\(\d+\) (.+)$")


def defined_functions(binary):
    out = subprocess.run(["nm", "--defined-only", binary], check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "TtWw":
            names.add(parts[2])
    return names


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    binary = os.path.join(sys.argv[1], "bin", "validate_records")
    out_path = sys.argv[2] if len(sys.argv) == 3 else os.path.join(ROOT, "bench", "validate_records.order")
    defined = defined_functions(binary)
    order, seen = [], set()
    with tempfile.TemporaryDirectory() as work:
        # The driver's working copy of the configuration goes under TMPDIR: a folder of
        # this run's own, its cache written by the first run.
        env = dict(os.environ, TMPDIR=work)
        config = ["--config", os.path.join(ROOT, "config")]
        first = os.path.join(FIXTURES, RUNS[0][0])
        subprocess.run([binary] + config + [first], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for number, (name, options) in enumerate(RUNS):
            profile = os.path.join(work, "callgrind.%d" % number)
            subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no", "--callgrind-out-file=" + profile,
                            binary] + config + options + [os.path.join(FIXTURES, name)],
                           env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
            with open(profile, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = FUNCTION.match(line.rstrip("\n"))
                    if m and m.group(1) in defined and m.group(1) not in seen:
                        seen.add(m.group(1))
                        order.append(m.group(1))
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("# The functions of validate_records a run calls, laid out first by the linker: "
                "written by tools/gen_validate_records_order.py.\n")
        for name in order:
            f.write(name + "\n")
    print("%s: %d functions" % (out_path, len(order)))


if __name__ == "__main__":
    main()
