#!/usr/bin/env python3
"""Checks that validate_records replaces a file of its working configuration folder whole.

usage: check_validate_records_working_folder.py VALIDATE_RECORDS CONFIG RECORDS

validate_records copies the configuration folder CONFIG into a working folder under the
temporary directory and copies a file again when the one in CONFIG is newer. Runs at the
same time share that folder, so a file must never be rewritten in place: a run reading it
meanwhile would take it cut short. Here a run holds on to the working copy of a tag
table (a second name of the same file, as a run reading it holds it open); the table in
the configuration is changed and validate_records is run again. The file held must still
hold the earlier table, the working folder the new one, with no temporary copy left and
the same messages for RECORDS. The run keeps to a temporary directory and a configuration
copy of its own, removed at the end. Exit status 1 on any difference.
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

TABLE = "amarc0xx.cfg"


def run(program, config, records, scratch):
    env = dict(os.environ, TMPDIR=os.path.join(scratch, "tmp"))
    done = subprocess.run([program, "--config", config, records], env=env, capture_output=True, timeout=300)
    return done.returncode, done.stdout


def main():
    program, shipped, records = sys.argv[1:4]
    failures = []
    with tempfile.TemporaryDirectory(prefix="daro-working-folder-") as scratch:
        os.mkdir(os.path.join(scratch, "tmp"))
        config = os.path.join(scratch, "config")
        shutil.copytree(shipped, config)
        status, first = run(program, config, records, scratch)
        if status != 0:
            failures.append("the first run ended with status %d" % status)
        folders = glob.glob(os.path.join(scratch, "tmp", "daro-validate-records-*"))
        if len(folders) != 1:
            print("expected one working folder, found %d" % len(folders))
            return 1
        work = folders[0]
        held = os.path.join(scratch, "held.cfg")
        os.link(os.path.join(work, TABLE), held)
        with open(held, "rb") as f:
            earlier = f.read()
        # A comment line changes the table's file, not what it defines.
        changed = earlier + b"; changed by check_validate_records_working_folder\r\n"
        source = os.path.join(config, TABLE)
        with open(source, "wb") as f:
            f.write(changed)
        later = time.time() + 60
        os.utime(source, (later, later))
        status, second = run(program, config, records, scratch)
        if status != 0:
            failures.append("the second run ended with status %d" % status)
        with open(held, "rb") as f:
            if f.read() != earlier:
                failures.append("the working copy of %s was rewritten in place, not replaced" % TABLE)
        with open(os.path.join(work, TABLE), "rb") as f:
            if f.read() != changed:
                failures.append("the working folder does not hold the changed %s" % TABLE)
        left = [name for name in os.listdir(work) if ".copy-" in name]
        if left:
            failures.append("temporary copies left in the working folder: %s" % ", ".join(sorted(left)))
        if second != first:
            failures.append("the messages of the second run differ from the first")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
