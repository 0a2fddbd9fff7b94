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

    python3 tools/gen_validate_records_order.py BUILD_DIR [BUILD_DIR ...] [--out OUT]
    python3 tools/gen_validate_records_order.py --check BINARY [LIST]

Each BUILD_DIR is a Release tree (the names of its optimised functions). A tree built with
DARO_UNITY on names other functions than one built file by file (the copies the optimizer
makes, one static initializer for each unit): each tree's list is a section of its own,
headed by "# DARO_UNITY=ON" or "=OFF", so that one file lays out either build (the linker
reads no comment, and of a name listed twice it takes the first place; a build given the
list of the other kind faulted in twice the pages of code). OUT and LIST default to
bench/validate_records.order. Needs valgrind and nm. --check (the test
validate_records_code_order) ends with status 1 when the list has gone stale (fewer than
nine in ten of the names of every section are functions of BINARY) or the functions it
names do not lie together in BINARY (they span more than half as much again as their own
length): the list no longer laid out, or the linker not given it.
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
SECTION = re.compile(r"^# (DARO_UNITY=(?:ON|OFF))$")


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


def sections(list_path):
    """The names of each section of the list, by its heading (names before any heading: "")."""
    parts = {"": set()}
    heading = ""
    with open(list_path, encoding="utf-8") as f:
        for line in f:
            m = SECTION.match(line.rstrip("\n"))
            if m:
                heading = m.group(1)
                parts.setdefault(heading, set())
            elif line.strip() and not line.startswith("#"):
                parts[heading].add(line.strip())
    return {heading: names for heading, names in parts.items() if names}


def check(binary, list_path):
    parts = sections(list_path)
    listed = set().union(*parts.values()) if parts else set()
    found = set()
    low, high, length = None, 0, 0
    for name, address, size in function_symbols(binary):
        if name in listed:
            found.add(name)
            low = address if low is None else min(low, address)
            high = max(high, address + size)
            length += size
    problems = []
    # The section of the binary's kind: the one of which it holds the most.
    best = max(parts.values(), key=lambda names: len(names & found) / len(names), default=set())
    if len(best & found) * 10 < len(best) * 9:
        problems.append("%d of the %d functions listed are not in %s: the list is stale, write it again "
                        "(python3 tools/gen_validate_records_order.py BUILD_DIR ...)" % (len(best - found), len(best),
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
    args = sys.argv[1:]
    out_path = os.path.join(ROOT, "bench", "validate_records.order")
    if "--out" in args:
        at = args.index("--out")
        if at + 1 >= len(args):
            sys.exit(__doc__)
        out_path = args[at + 1]
        del args[at:at + 2]
    if not args:
        sys.exit(__doc__)
    written = []
    for build in args:
        written.append((unity_setting(build), run_order(os.path.join(build, "bin", "validate_records"))))
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("# The functions of validate_records a run calls, laid out first by the linker: "
                "written by tools/gen_validate_records_order.py.\n")
        for heading, order in written:
            f.write("# " + heading + "\n")
            for name in order:
                f.write(name + "\n")
    print("%s: %s" % (out_path, ", ".join("%d functions (%s)" % (len(order), heading) for heading, order in written)))


def unity_setting(build):
    """ "DARO_UNITY=ON" or "=OFF", as the tree's cache has it (OFF, the default, where it says nothing)."""
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
            for line in f:
                if line.startswith("DARO_UNITY:"):
                    return "DARO_UNITY=ON" if line.strip().split("=", 1)[1].upper() in ("ON", "1", "TRUE", "YES") \
                        else "DARO_UNITY=OFF"
    except OSError:
        pass
    return "DARO_UNITY=OFF"


def run_order(binary):
    """The functions of `binary` the runs call, in the order of the runs that first call them."""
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
    return order


if __name__ == "__main__":
    main()
