#!/usr/bin/env python3
"""Damages each configuration file the validator needs, one way at a time, and checks that
validate_records either gives the messages of the undamaged run or names the file.

usage: check_config_damage_table.py [--jobs N] [--tables NAME,...] VALIDATE_RECORDS CONFIG FILE[:N]...

For every file of CONFIG named below (the tag tables, the fixed-field tables, the code
lists and the rule file) and every damage of DAMAGES, a copy of CONFIG is made with that one
damage and validate_records runs with it over the records of the FILEs (the first N of a FILE:N). The run passes when
- it ends within its time (a pipe or a device read without end is a hang), with status 0 or 1
  and no crash, and
- its standard output equals the undamaged run's, or its standard error names the file,
  and, for a damage inside a row, the row's line ("line N", counted as an editor counts).
A changed result with nothing naming the file is the fault this table looks for. One line is
printed for each failing case, then "N passed, N failed" with the counts by outcome:
"same" (the result did not change) and "named" (it changed, or a notice named the file).
Exit status 1 when any case fails.
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The files whose damage could change a validation: those validate_records reads.
FILES = (
    ["amarc%dxx.cfg" % n for n in range(10)] + ["amarcfix.cfg", "codes.cfg", "authvalid.cfg", "master.cfg",
                                                  "authobs.cfg", "authsup.cfg", "diacritics.cfg", "lang.cfg",
                                                  "country.cfg", "gacs.2.cfg"]
)

TIMEOUT = 120


def data_rows(lines):
    """Indices of the rows that carry data: not blank, no comment, no section header."""
    rows = []
    for i, line in enumerate(lines):
        text = line.strip()
        if not text or text.startswith(b";") or text.startswith(b"#") or text.startswith(b"["):
            continue
        rows.append(i)
    return rows


def key_end(line):
    """Where the row's key ends: its "=", or its first blank or tab, or its middle."""
    for mark in (b"=", b"\t", b" "):
        at = line.find(mark)
        if at > 1:
            return at
    return max(1, len(line) // 2)


def damaged_content(content, damage):
    """(new content, the 1-based line damaged or None) for a damage of the file's text."""
    lines = content.split(b"\n")
    rows = data_rows(lines)
    if not rows:
        return None
    # The first data row, and one a third into the file for the cut.
    first = rows[0]
    third = rows[len(rows) // 3]
    line = lines[first]
    if damage == "row cut in half":
        lines[first] = line[: max(1, len(line) // 2)]
        return b"\n".join(lines), first + 1
    if damage == "file cut inside a row":
        cut = b"\n".join(lines[:third]) + b"\n" + lines[third][: max(1, len(lines[third]) // 2)]
        return cut, third + 1
    if damage == "NUL at a row's start":
        lines[first] = b"\0" + line
        return b"\n".join(lines), first + 1
    if damage == "invalid UTF-8 at a row's start":
        lines[first] = b"\xff" + line
        return b"\n".join(lines), first + 1
    if damage == "NUL inside a key":
        at = key_end(line) // 2 or 1
        lines[first] = line[:at] + b"\0" + line[at:]
        return b"\n".join(lines), first + 1
    if damage == "invalid UTF-8 inside a key":
        at = key_end(line) // 2 or 1
        lines[first] = line[:at] + b"\xc3" + line[at:]
        return b"\n".join(lines), first + 1
    if damage == "10 MB row":
        lines.insert(first + 1, line[: key_end(line)] + b"=" + b"x" * (10 << 20))
        return b"\n".join(lines), first + 2
    raise ValueError(damage)


ROW_DAMAGES = ["row cut in half", "file cut inside a row", "NUL at a row's start", "invalid UTF-8 at a row's start",
               "NUL inside a key", "invalid UTF-8 inside a key", "10 MB row"]
FILE_DAMAGES = ["missing", "a folder", "a named pipe", "/dev/zero"]


def damage_folder(folder, name, damage):
    """Applies the damage to the copy; the line damaged or None."""
    path = os.path.join(folder, name)
    if damage in ROW_DAMAGES:
        with open(path, "rb") as f:
            content = f.read()
        made = damaged_content(content, damage)
        if made is None:
            return None
        with open(path, "wb") as f:
            f.write(made[0])
        return made[1]
    os.remove(path)
    if damage == "a folder":
        os.mkdir(path)
    elif damage == "a named pipe":
        os.mkfifo(path)
    elif damage == "/dev/zero":
        os.symlink("/dev/zero", path)
    return None


def run(program, config, records, scratch):
    tmp = tempfile.mkdtemp(prefix="tmp-", dir=scratch)
    env = dict(os.environ, TMPDIR=tmp)
    try:
        done = subprocess.run([program, "--config", config, records], env=env, capture_output=True, timeout=TIMEOUT,
                              stdin=subprocess.DEVNULL)
        return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")
    except subprocess.TimeoutExpired:
        return None, b"", ""
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def one_case(program, shipped, records, scratch, name, damage, control):
    folder = tempfile.mkdtemp(prefix="case-", dir=scratch)
    config = os.path.join(folder, "config")
    shutil.copytree(shipped, config, ignore=shutil.ignore_patterns("romanization"))
    line = damage_folder(config, name, damage)
    status, out, err = run(program, config, records, scratch)
    shutil.rmtree(folder, ignore_errors=True)
    case = "%s, %s" % (name, damage)
    if status is None:
        return case, "fail", "no end within %d s" % TIMEOUT
    if status not in (0, 1):
        return case, "fail", "status %d: %s" % (status, err.strip()[-300:])
    named = [text for text in err.splitlines() if name.lower() in text.lower()]
    if line is not None:
        named = [text for text in named if ("line %d" % line) in text or "cut short" in text]
    if out == control and status == 0:
        return case, ("named" if named else "same"), ""
    if named:
        return case, "named", ""
    changed = [l for l in out.decode("utf-8", "replace").splitlines() if l not in control.decode("utf-8", "replace")]
    # A validation message that names the file says what went without it.
    if line is None and changed and all(name.lower() in l.lower() for l in changed):
        return case, "named", ""
    return case, "fail", "result changed without naming the file%s: %s" % (
        "" if line is None else " and line %d" % line, "; ".join(changed[:3]) or "messages lost")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--tables", default="", help="the configuration files to damage, parted by commas")
    parser.add_argument("program")
    parser.add_argument("config")
    parser.add_argument("files", nargs="+", help="record files, each FILE or FILE:N for its first N records")
    args = parser.parse_args()
    tables = [f for f in args.tables.split(",") if f] or FILES
    started = time.time()
    with tempfile.TemporaryDirectory(prefix="daro-config-damage-") as scratch:
        # The files' first records, each ended by its record terminator, in one file.
        records = b""
        for given in args.files:
            path, _, count = given.partition(":")
            with open(path, "rb") as f:
                found = [r for r in f.read().split(b"\x1d") if r.strip()]
            records += b"".join(r + b"\x1d" for r in found[: int(count) if count else len(found)])
        args.records = os.path.join(scratch, "records.mrc")
        with open(args.records, "wb") as f:
            f.write(records)
        control_folder = os.path.join(scratch, "control")
        shutil.copytree(args.config, control_folder, ignore=shutil.ignore_patterns("romanization"))
        status, control, err = run(args.program, control_folder, args.records, scratch)
        if status != 0 or not control.startswith(b"record 1\n"):
            print("the run with the shipped configuration ended with status %s:\n%s" % (status, err))
            return 1
        cases = [(name, damage) for name in tables for damage in ROW_DAMAGES + FILE_DAMAGES]
        results = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(one_case, args.program, args.config, args.records, scratch, n, d, control)
                       for n, d in cases]
            for future in futures:
                results.append(future.result())
    return report_cases(results, lambda counts: "cases: %d same, %d named, in %.0f s" % (
        counts.get("same", 0), counts.get("named", 0), time.time() - started))


def report_cases(results, summary):
    """Prints each failing case of the (case, outcome, why) results, the summary line of the
    counts by outcome and "N passed, N failed"; the exit status (1 when any case failed)."""
    counts = {}
    for case, outcome, why in results:
        counts[outcome] = counts.get(outcome, 0) + 1
        if outcome == "fail":
            print("FAIL %s: %s" % (case, why))
    print(summary(counts))
    failed = counts.get("fail", 0)
    print("%d passed, %d failed" % (len(results) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
