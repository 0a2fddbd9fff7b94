#!/usr/bin/env python3
"""The window lists the messages validate_records gives: runs a program script that opens
each record of a file through File, Open ("echo == list row N", then "print messages"),
then validate_records --open on the same file, and compares the window's validation lines
of each record opened with the driver's lines of that record (the driver's tag before each
line left out, as the window's list shows none). A record File, Open does not list is
passed over on both sides.

    compare_messages_with_script.py SESSION_SCRIPT VALIDATE_RECORDS SCRIPT RECORDS
"""
import os
import subprocess
import sys
import tempfile


def window_sections(session_script, script):
    done = subprocess.run([session_script, script], capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        sys.exit("session_script ended with %d:\n%s" % (done.returncode, done.stderr))
    sections, inside = [], False
    for line in done.stdout.splitlines():
        if line.startswith("== list row "):
            sections.append([])
            inside = False
        elif line == "-- VALIDATION --":
            inside = True
        elif line.startswith("-- ") or line.startswith("== "):
            inside = False
        elif inside and sections:
            sections[-1].append(line)
    return sections


def driver_sections(validate_records, records):
    with tempfile.TemporaryDirectory() as scratch:
        env = dict(os.environ, TMPDIR=scratch)
        done = subprocess.run([validate_records, "--open", records], capture_output=True, text=True, env=env,
                              timeout=300)
    # Status 1 with "N of M records not written": a record File, Open does not list.
    if done.returncode != 0 and not (done.returncode == 1 and "records not written" in done.stderr):
        sys.exit("validate_records ended with %d:\n%s" % (done.returncode, done.stderr))
    blocks = []
    for line in done.stdout.splitlines():
        if line.startswith("record "):
            blocks.append([])
        elif blocks:
            blocks[-1].append(line)
    # The window lists no record File, Open refuses; the driver names it.
    opened = [b for b in blocks if not (b and b[0].startswith("    not opened: "))]
    return [[line[4:] for line in b if not line.startswith("changed: ")] for b in opened]


def main():
    session_script, validate_records, script, records = sys.argv[1:5]
    window = window_sections(session_script, script)
    driver = driver_sections(validate_records, records)
    if len(window) != len(driver):
        sys.exit("the window opened %d records, the driver %d" % (len(window), len(driver)))
    failures = [
        "list row %d:\n  window: %s\n  driver: %s" % (n, w, d)
        for n, (w, d) in enumerate(zip(window, driver), 1)
        if w != d
    ]
    drawn = sum(1 for w in window if w)
    if drawn < len(window) // 2:
        failures.append("only %d of %d records drew a message: a comparison of silent runs" % (drawn, len(window)))
    if failures:
        sys.exit("\n".join(failures))
    print("%d records: the window's messages are the driver's (%d with messages)" % (len(window), drawn))


main()
