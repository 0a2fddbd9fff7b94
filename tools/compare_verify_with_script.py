#!/usr/bin/env python3
"""The verification driver takes the window's road: runs a program script that opens
records and verifies each, then verify_records on the same records with the same services
(a loopback web double of its own) and the options the script sets, and compares the two
verification reports line for line and the verified records field for field: the
window's as the script prints them after each Verify ("echo == verified record", "print
record", "echo == end"), the driver's as yaz-marcdump reads its ISO 2709 output.

    compare_verify_with_script.py SESSION_SCRIPT VERIFY_RECORDS WEB_DOUBLE ROUTES SCRIPT RECORD

RECORD is the file of records the script opens in turn (the driver verifies them in one
run, as the window does in one session).
"""
import datetime
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import script_dates

MARC = "{http://www.loc.gov/MARC21/slim}"


def window_run(session_script, script):
    done = subprocess.run([session_script, script], capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        sys.exit("session_script ended with %d:\n%s" % (done.returncode, done.stderr))
    lines, records, inside, record = [], [], False, None
    for line in done.stdout.splitlines():
        if line == "== verified record":
            inside, record = False, []
        elif line == "== end" and record is not None:
            records.append(record)
            record = None
        elif record is not None:
            record.append(line)
        elif line == "-- VERIFICATION --":
            inside = True
        elif inside and (line.startswith("-- ") or line.startswith("== ")):
            inside = False
        elif inside:
            lines.append(line)
    return lines, records


def record_lines(record):
    """A MARCXML record as the script's print record shows it: "LDR" and the leader, then
    the tag, the indicators ("#" for a blank) and the "$"-coded subfields of each field."""
    today = datetime.date.today().strftime("%y%m%d")
    lines = ["LDR " + (record.findtext(MARC + "leader") or "")]
    for field in record:
        tag = field.get("tag")
        if field.tag == MARC + "controlfield":
            data = field.text or ""
            if tag == "008" and data.startswith(today):
                data = "<today>" + data[6:]
            lines.append("%s %s" % (tag, data))
        elif field.tag == MARC + "datafield":
            marks = (field.get("ind1", " ") + field.get("ind2", " ")).replace(" ", "#")
            lines.append("%s %s %s" % (tag, marks, "".join("$%s%s" % (s.get("code"), s.text or "") for s in field)))
    return lines


def driver_records(iso):
    with tempfile.NamedTemporaryFile(suffix=".mrc") as f:
        f.write(iso)
        f.flush()
        done = subprocess.run(["yaz-marcdump", "-i", "marc", "-o", "marcxml", f.name], capture_output=True)
    if done.returncode != 0 or done.stderr:
        sys.exit("yaz-marcdump could not read the driver's records: %s" % done.stderr.decode("utf-8", "replace"))
    root = ET.fromstring(done.stdout)
    return [script_dates.masked_record(record_lines(r)) for r in root.iter(MARC + "record")]


def script_options(script):
    options = []
    with open(script, encoding="utf-8") as f:
        for line in f:
            found = re.match(r"option (\S+) (.*)$", line.rstrip("\n"))
            if found:
                options.append(found.groups())
    return options


def driver_report(driver, double, routes, record, options):
    with tempfile.TemporaryDirectory() as work:
        server = subprocess.Popen([sys.executable, double, "0", routes], stdout=subprocess.PIPE)
        try:
            host = "http://127.0.0.1:%d" % int(server.stdout.readline())
            settings = os.path.join(work, "settings.ini")
            with open(settings, "w", encoding="utf-8") as f:
                f.write("[WebServices]\nLcLinkedData=%s\nLcPermalink=%s\n[General]\n" % (host, host))
                for name, value in options:
                    f.write("%s=%s\n" % (name, value))
            done = subprocess.run([driver, "--settings", settings, record], capture_output=True, timeout=300,
                                  env=dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config")))
        finally:
            server.terminate()
            server.wait()
    errors = done.stderr.decode("utf-8", "replace")
    if done.returncode != 0:
        sys.exit("verify_records ended with %d:\n%s" % (done.returncode, errors))
    report = [line[len("  -- VERIFICATION -- "):] for line in errors.splitlines()
              if line.startswith("  -- VERIFICATION -- ")]
    return report, driver_records(done.stdout)


def record_differences(window, driven):
    """The fields that differ, record by record, as lines to print."""
    out = []
    if len(window) != len(driven):
        out.append("the window verified %d records, the driver %d" % (len(window), len(driven)))
    for number, (a, b) in enumerate(zip(window, driven), 1):
        if a != b:
            out.append("record %d:" % number)
            out += ["  window only: " + line for line in a if line not in b]
            out += ["  driver only: " + line for line in b if line not in a]
            if all(line in b for line in a) and all(line in a for line in b):
                out.append("  the same fields in another order")
    return out


def main():
    if len(sys.argv) != 7:
        print(__doc__, file=sys.stderr)
        return 2
    session_script, driver, double, routes, script, record = sys.argv[1:]
    window, window_records = window_run(session_script, script)
    driven, driven_records = driver_report(driver, double, routes, record, script_options(script))
    if not window:
        print("The window's verification reported nothing to compare")
        return 1
    if not window_records:
        print("The script printed no verified record to compare")
        return 1
    failed = False
    if window != driven:
        print("The driver's report differs from the window's.\nWindow:\n  %s\nDriver:\n  %s"
              % ("\n  ".join(window), "\n  ".join(driven)))
        failed = True
    differences = record_differences(window_records, driven_records)
    if differences:
        print("The driver's records differ from the window's:\n" + "\n".join(differences))
        failed = True
    if failed:
        return 1
    print("The same report (%d lines) and the same records (%d, %d fields)"
          % (len(window), len(window_records), sum(len(r) - 1 for r in window_records)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
