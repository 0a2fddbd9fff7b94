#!/usr/bin/env python3
"""Runs validate_records over a table of cases, each a record read from its octets.

usage: check_validate_records_cases.py VALIDATE_RECORDS CONFIG CASES

CASES is a tab-separated table (lines beginning "#" are notes): file (beside the table, or
a path from the repository's root when it holds a "/"), road, "has" or "lacks", a regular
expression and why. The road is "report" (validate_records FILE), "change" (--change),
"open" (--open: each record opened as File, Open opens it) or
"change-written" / "report-written" (the file --write makes, read back by yaz-marcdump
when it is installed: lines "TAG II $a ..." as yaz-marcdump prints them; without
yaz-marcdump those rows are skipped and said so). The expression is searched in the
standard output of the run (for the written roads, in yaz-marcdump's listing), multi-line.
Every run keeps to a temporary directory of its own. Exit status 1 when any row fails.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile


def main():
    program, config, cases = sys.argv[1:4]
    here = os.path.dirname(os.path.abspath(cases))
    root = os.path.abspath(os.path.join(here, "..", "..", ".."))
    marcdump = shutil.which("yaz-marcdump")
    failures, runs, rows = [], {}, 0
    with tempfile.TemporaryDirectory(prefix="daro-cases-") as scratch:
        env = dict(os.environ, TMPDIR=scratch)

        def output(path, road):
            key = (path, road)
            if key in runs:
                return runs[key]
            written = os.path.join(scratch, "out%d.mrc" % len(runs))
            args = [program, "--config", config]
            if road.startswith("change"):
                args.append("--change")
            if road == "open":
                args.append("--open")
            args += ["--write", written, path]
            done = subprocess.run(args, env=env, capture_output=True, timeout=300)
            text = done.stdout.decode("utf-8", "replace")
            if road.endswith("-written"):
                listing = subprocess.run([marcdump, written], capture_output=True, timeout=60)
                text = listing.stdout.decode("utf-8", "replace")
            runs[key] = (done.returncode, text)
            return runs[key]

        with open(cases, encoding="utf-8") as table:
            for number, line in enumerate(table, 1):
                line = line.rstrip("\n")
                if not line or line.startswith("#"):
                    continue
                name, road, want, pattern, why = line.split("\t")
                path = os.path.join(root if "/" in name else here, name)
                if road.endswith("-written") and marcdump is None:
                    print("line %d skipped: no yaz-marcdump" % number)
                    continue
                rows += 1
                status, text = output(path, road)
                found = re.search(pattern, text, re.M) is not None
                if status != 0 and not road.endswith("-written"):
                    failures.append("line %d: %s %s ended with status %d" % (number, road, name, status))
                if found != (want == "has"):
                    failures.append("line %d (%s, %s): expected it %s /%s/ (%s)\n%s" %
                                    (number, name, road, want, pattern, why, text))
    for failure in failures:
        print(failure)
    print("%d rows, %d runs, %d failed" % (rows, len(runs), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
