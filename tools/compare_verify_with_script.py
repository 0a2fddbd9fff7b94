#!/usr/bin/env python3
"""The verification driver takes the window's road: runs a program script that opens a
record and verifies it, then verify_records on the same record with the same services (a
loopback web double of its own) and the options the script sets, and compares the two
verification reports line for line.

    compare_verify_with_script.py SESSION_SCRIPT VERIFY_RECORDS WEB_DOUBLE ROUTES SCRIPT RECORD
"""
import os
import re
import subprocess
import sys
import tempfile


def window_report(session_script, script):
    done = subprocess.run([session_script, script], capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        sys.exit("session_script ended with %d:\n%s" % (done.returncode, done.stderr))
    lines, inside = [], False
    for line in done.stdout.splitlines():
        if line == "-- VERIFICATION --":
            inside = True
        elif inside and (line.startswith("-- ") or line.startswith("== ")):
            inside = False
        elif inside:
            lines.append(line)
    return lines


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
    return [line[len("  -- VERIFICATION -- "):] for line in errors.splitlines()
            if line.startswith("  -- VERIFICATION -- ")]


def main():
    if len(sys.argv) != 7:
        print(__doc__, file=sys.stderr)
        return 2
    session_script, driver, double, routes, script, record = sys.argv[1:]
    window = window_report(session_script, script)
    driven = driver_report(driver, double, routes, record, script_options(script))
    if not window:
        print("The window's verification reported nothing to compare")
        return 1
    if window != driven:
        print("The driver's report differs from the window's.\nWindow:\n  %s\nDriver:\n  %s"
              % ("\n  ".join(window), "\n  ".join(driven)))
        return 1
    print("The same report: %d lines" % len(window))
    return 0


if __name__ == "__main__":
    sys.exit(main())
