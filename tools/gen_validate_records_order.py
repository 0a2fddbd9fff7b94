#!/usr/bin/env python3
"""Writes bench/validate_records.order, the order in which the linker lays out the
functions of validate_records (lld's --symbol-ordering-file).

A run of validate_records touches a few thousand of the program's functions, scattered
over its ten megabytes of code: each page of code it touches costs a page fault, which
maps the sixteen pages around it, so a short run mapped nearly all of the code (some
2,400 pages). Laid out together at the front, the functions a run calls take about two
megabytes, and a run maps some four hundred pages of code.

The functions are the ones a Release build of validate_records runs (counted by
callgrind, `valgrind --tool=callgrind --demangle=no`) on the record files below, in report
and in change mode, each run after one that wrote the tag-table cache (the start of every
later run); only names the program itself defines (`nm`), so the C library's are left out.
The functions of the first run come first, then the ones the second run adds, and so on
(a run of bibliographic records touches no more pages than it needs for the authority
records' functions); within a run's share they are sorted by name: the order in which
callgrind lists them follows the program's layout, so a list in that order would change
with each build made by it. The list is a layout only: a name the program no longer has is
passed over by the linker, and a new function missing from the list is placed after the
listed ones, as without the list.

    python3 tools/gen_validate_records_order.py BUILD_DIR [OUT]
    python3 tools/gen_validate_records_order.py --check BINARY [LIST]

BUILD_DIR is a Release tree (the names of its optimised functions); OUT and LIST default
to bench/validate_records.order. Needs valgrind and nm. --check (the test
validate_records_code_order) ends with status 1 when the list has gone stale (fewer than
nine in ten of its names are functions of BINARY) or the functions it names do not lie
together in BINARY (they span more than half as much again as their own length): the
list no longer laid out, or the linker not given it.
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


def function_symbols(binary):
    """(name, address, size) of each function the binary defines."""
    out = subprocess.run(["nm", "-S", "--defined-only", binary], check=True, capture_output=True, text=True).stdout
    functions = []
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[2] in "TtWw":
            functions.append((parts[3], int(parts[0], 16), int(parts[1], 16)))
    return functions


def defined_functions(binary):
    return {name for name, _, _ in function_symbols(binary)}


def check(binary, list_path):
    with open(list_path, encoding="utf-8") as f:
        listed = {line.strip() for line in f if line.strip() and not line.startswith("#")}
    found = set()
    low, high, length = None, 0, 0
    for name, address, size in function_symbols(binary):
        if name in listed:
            found.add(name)
            low = address if low is None else min(low, address)
            high = max(high, address + size)
            length += size
    problems = []
    if len(found) * 10 < len(listed) * 9:
        problems.append("%d of the %d functions listed are not in %s: the list is stale, write it again "
                        "(python3 tools/gen_validate_records_order.py BUILD_DIR)" % (len(listed) - len(found), len(listed),
                                                                                   binary))
    if found and (high - low) * 2 > length * 3:
        problems.append("the %d listed functions of %s (%d octets) span %d octets of its code: they were not laid "
                        "out together" % (len(found), binary, length, high - low))
    for problem in problems:
        print("validate_records code order: " + problem)
    if not problems:
        print("validate_records code order: %d of %d listed functions, %d octets, spanning %d" %
              (len(found), len(listed), length, high - low))
    return 1 if problems else 0


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "--check":
        default = os.path.join(ROOT, "bench", "validate_records.order")
        sys.exit(check(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else default))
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
            added = set()
            with open(profile, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = FUNCTION.match(line.rstrip("\n"))
                    if m and m.group(1) in defined and m.group(1) not in seen:
                        added.add(m.group(1))
            order += sorted(added)
            seen |= added
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("# The functions of validate_records a run calls, laid out first by the linker: "
                "written by tools/gen_validate_records_order.py.\n")
        for name in order:
            f.write(name + "\n")
    print("%s: %d functions" % (out_path, len(order)))


if __name__ == "__main__":
    main()
