#!/usr/bin/env python3
"""Checks that validate_records names a damaged row of diacritics.cfg and finishes.

usage: check_validate_records_damaged_config.py VALIDATE_RECORDS CONFIG RECORDS

A row of diacritics.cfg whose code point is an ASCII letter (b, U+0062, which stands in
every subfield code $b) once ended the validation of the first record that held the
letter with an exception (status 134). validate_records is run on RECORDS over a copy of
CONFIG with the shipped file and over one with that row added as its last line: the run
with the damaged row must end with status 0, as a run with any other configuration problem
does, name the file and the row's line (counted here from the shipped file) in one line
on standard error, and give every record the messages the run with the shipped file gives
(the row was skipped, not taken). Each run keeps to a temporary directory of its own.
Exit status 1 on any difference.
"""
import os
import shutil
import subprocess
import sys
import tempfile

ROW = b"Letter b\tX\t&H0062\tb\n"


def run(program, config, records, scratch):
    tmp = os.path.join(scratch, "tmp-" + os.path.basename(config))
    os.mkdir(tmp)
    env = dict(os.environ, TMPDIR=tmp)
    return subprocess.run([program, "--config", config, records], env=env, capture_output=True, timeout=300)


def main():
    program, shipped, records = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="daro-damaged-config-") as scratch:
        intact = os.path.join(scratch, "intact")
        damaged = os.path.join(scratch, "damaged")
        shutil.copytree(shipped, intact)
        shutil.copytree(shipped, damaged)
        with open(os.path.join(damaged, "diacritics.cfg"), "rb") as f:
            content = f.read()
        if not content.endswith(b"\n"):
            content += b"\n"
        line = content.count(b"\n") + 1
        with open(os.path.join(damaged, "diacritics.cfg"), "wb") as f:
            f.write(content + ROW)
        expected = run(program, intact, records, scratch)
        done = run(program, damaged, records, scratch)
        told = done.stderr.decode("utf-8", "replace")
        failures = []
        if done.returncode != 0:
            failures.append("the run ended with status %d" % done.returncode)
        wanted = ("diacritics.cfg has a row that cannot be read; it was skipped: line %d: "
                  "the code point &H0062 is not a combining mark." % line)
        named = [text for text in told.splitlines()
                 if text.startswith("Reading the configuration: The configuration file ") and text.endswith(wanted)]
        if len(named) != 1:
            failures.append("expected one line ending %r on standard error, found %d" % (wanted, len(named)))
        if expected.returncode != 0 or not expected.stdout.startswith(b"record 1\n"):
            failures.append("the run with the shipped file ended with status %d" % expected.returncode)
        if done.stdout != expected.stdout:
            failures.append("the messages differ from the run with the shipped file")
        if failures:
            print("\n".join(failures))
            print("standard error:\n" + told)
            print("standard output:\n" + done.stdout.decode("utf-8", "replace")[:4000])
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
