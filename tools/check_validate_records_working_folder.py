#!/usr/bin/env python3
"""Checks that validate_records replaces a file of its working configuration folder whole,
and that the folder follows the shipped one.

usage: check_validate_records_working_folder.py VALIDATE_RECORDS CONFIG RECORDS

validate_records copies the configuration folder CONFIG into a working folder under the
temporary directory and copies a file again when the one in CONFIG is newer. Runs at the
same time share that folder, so a file must never be rewritten in place: a run reading it
meanwhile would take it cut short. Here a run holds on to the working copy of a tag
table (a second name of the same file, as a run reading it holds it open); the table in
the configuration is changed and validate_records is run again. The file held must still
hold the earlier table, the working folder the new one, with no temporary copy left and
the same messages for RECORDS.

Runs that found every copy current spare later runs the looks at the copies of shipped
files unchanged since. After two runs a second apart, so that the next is spared, each of
these changes must still reach the working folder at the next run, the messages for
RECORDS staying the same (the tables change by a comment line):
- a working copy removed is copied again;
- a shipped table rewritten with a time between its copy's and the last comparison's (a
  file given back its time by a copy that keeps times) is copied again;
- a new shipped file whose time lies in the past appears in the working folder.

Each part keeps to a temporary directory and a configuration copy of its own, removed at
the end. Exit status 1 on any difference.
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


def same_file(a, b):
    with open(a, "rb") as first, open(b, "rb") as second:
        return first.read() == second.read()


def check_current_copies(program, shipped, records):
    failures = []
    with tempfile.TemporaryDirectory(prefix="daro-working-copy-") as scratch:
        os.mkdir(os.path.join(scratch, "tmp"))
        config = os.path.join(scratch, "config")
        shutil.copytree(shipped, config)
        outputs = []
        status, out = run(program, config, records, scratch)
        if status != 0:
            failures.append("the first run ended with status %d" % status)
        outputs.append(out)
        folders = glob.glob(os.path.join(scratch, "tmp", "daro-validate-records-*"))
        if len(folders) != 1:
            return failures + ["expected one working folder, found %d" % len(folders)]
        work = folders[0]

        def settled_run():
            # A comparison's stamp holds whole seconds: a run spares the looks only once a
            # second has begun since the working folder last changed.
            time.sleep(1.05 - time.time() % 1)
            outputs.append(run(program, config, records, scratch)[1])

        def step(name, change, check):
            # Two runs first: the one after a change compares every copy (and may copy
            # some), the next finds every copy current, and the one after it is spared.
            settled_run()
            settled_run()
            change()
            status, out = run(program, config, records, scratch)
            if status != 0:
                failures.append("%s: the run ended with status %d" % (name, status))
            outputs.append(out)
            for failure in check():
                failures.append("%s: %s" % (name, failure))

        removed = "amarc0xx.cfg"
        step("a copy removed", lambda: os.remove(os.path.join(work, removed)),
             lambda: [] if os.path.exists(os.path.join(work, removed)) and
             same_file(os.path.join(work, removed), os.path.join(config, removed))
             else ["the working folder holds no copy of the shipped %s" % removed])

        rewritten = "amarc1xx.cfg"

        def rewrite():
            copy_time = os.stat(os.path.join(work, rewritten)).st_mtime_ns
            source = os.path.join(config, rewritten)
            with open(source, "ab") as f:
                f.write(b"; changed by check_validate_records_working_folder\r\n")
            # Newer than the copy, older than the runs that found the copy current.
            os.utime(source, ns=(copy_time + 1000, copy_time + 1000))
        step("a table rewritten with an earlier time", rewrite,
             lambda: [] if same_file(os.path.join(work, rewritten), os.path.join(config, rewritten))
             else ["the working copy of %s is not the rewritten table" % rewritten])

        added = "added-by-check.cfg"

        def add():
            source = os.path.join(config, added)
            with open(source, "wb") as f:
                f.write(b"; a file the configuration did not hold\r\n")
            os.utime(source, (1000000000, 1000000000))
        step("a shipped file added with a time in the past", add,
             lambda: [] if os.path.exists(os.path.join(work, added))
             else ["the working folder holds no copy of the added %s" % added])

        if any(out != outputs[0] for out in outputs):
            failures.append("the messages of a run differ from the first run's")
    return failures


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
    failures += check_current_copies(program, shipped, records)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
