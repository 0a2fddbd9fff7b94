#!/usr/bin/env python3
"""Checks that a record driver names a configuration list it cannot read.

usage: check_driver_configuration_notice.py NOTE_678 CONFIG RECORDS

The window names a configuration list that is there but cannot be read among its notices;
a driver has no window and must say it on standard error. NOTE_678 is run with --geo on
RECORDS (authority records with a 151) over a copy of CONFIG whose list of indirect
subdivisions (ConfigurationFile781.txt) is a folder: standard error must name the file,
the system's reason and what the run does without it, once. Exit status 1 otherwise.
"""
import os
import shutil
import subprocess
import sys
import tempfile

LIST = "ConfigurationFile781.txt"


def main():
    program, shipped, records = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="daro-configuration-notice-") as scratch:
        config = os.path.join(scratch, "config")
        shutil.copytree(shipped, config)
        os.remove(os.path.join(config, LIST))
        os.mkdir(os.path.join(config, LIST))
        done = subprocess.run([program, "--geo", "--config", config, records], stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, timeout=300)
        told = done.stderr.decode("utf-8", "replace")
        expected = ("note_678: Reading the configuration: The configuration file %s could not be read: "
                    "Is a directory." % os.path.join(config, LIST))
        lines = [line for line in told.splitlines() if line.startswith(expected)]
        if len(lines) != 1:
            print("expected one line beginning %r on standard error, found %d in:\n%s" % (expected, len(lines), told))
            return 1
        if done.returncode < 0:
            print("note_678 ended by signal %d" % -done.returncode)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
