#!/usr/bin/env python3
"""Checks that the record drivers print the lines File, Open lists of what reading a record did.

usage: check_driver_reader_lines.py EXPECTED RECORDS DRIVER...

EXPECTED is a program test's expected output (tests/fixtures/scripts/reader_lines.expected)
that opens each record of RECORDS in the window and prints its message list: the lines
under "-- RECORD AS READ FROM THE FILE --" are the window's. Each DRIVER (validate_records,
marc_roundtrip, dates_from_670, by its file name) is run on RECORDS, and the lines of its
standard error that open "record N (" must be the window's, in the window's order, but for
what the driver does otherwise than the window: validate_records validates a MARC-8 record
in MARC-8 (no line of a MARC-8 record kept in UTF-8), marc_roundtrip and dates_from_670
keep the fields in the file's order (no line of filing). validate_records --open opens
each record as File, Open does and must print the window's lines whole. validate_records
is also run with both streams on one pipe: its report follows the reader's lines there, as
the two come run apart (the reader's lines are told as each record is read, the report
written once the file is read). Exit status 1 on a difference.
"""
import os
import re
import subprocess
import sys

RECORD_LINE = re.compile(r"^record \d+ \(")
MARC8_LINE = "Leader/09 is blank: the record was read from MARC-8 into UTF-8"
FILING_LINE = "The fields were put in filing order:"
# The arguments of each driver's runs, and the lines of the window's it leaves out.
RUNS = {
    "validate_records": [([], (MARC8_LINE,)), (["--open"], ())],
    "marc_roundtrip": [(["--utf8"], (FILING_LINE,))],
    "dates_from_670": [([], (FILING_LINE,))],
}


def window_lines(expected):
    lines, listing = [], False
    with open(expected, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line == "-- RECORD AS READ FROM THE FILE --":
                listing = True
            elif listing and RECORD_LINE.match(line):
                lines.append(line)
            else:
                listing = False
    return lines


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    expected, records, drivers = sys.argv[1], sys.argv[2], sys.argv[3:]
    window = window_lines(expected)
    failed = not window
    if not window:
        print(f"{expected}: no line under -- RECORD AS READ FROM THE FILE --")
    for driver in drivers:
        name = os.path.basename(driver)
        for arguments, left_out in RUNS.get(name, []):
            done = subprocess.run([driver] + arguments + [records], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                  timeout=300, env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
            told = [l for l in done.stderr.decode("utf-8", "replace").splitlines() if RECORD_LINE.match(l)]
            wanted = [l for l in window if not any(part in l for part in left_out)]
            bad = told != wanted
            failed = failed or bad
            print(f"{name} {' '.join(arguments)}: {len(told)} lines{' FAILS' if bad else ''}")
            if bad:
                for line in wanted:
                    print(f"    window: {line}")
                for line in told:
                    print(f"    driver: {line}")
        if name == "validate_records":
            failed = not one_stream_in_order(driver, records) or failed
    return 1 if failed else 0


def one_stream_in_order(driver, records):
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    apart = subprocess.run([driver, records], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300, env=env)
    joined = subprocess.run([driver, records], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300, env=env)
    good = joined.stdout == apart.stderr + apart.stdout and apart.stderr != b""
    print(f"validate_records, one stream: {len(joined.stdout)} octets{'' if good else ' FAILS'}")
    if not good:
        print("    apart:\n" + (apart.stderr + apart.stdout).decode("utf-8", "replace"))
        print("    joined:\n" + joined.stdout.decode("utf-8", "replace"))
    return good


if __name__ == "__main__":
    sys.exit(main())
