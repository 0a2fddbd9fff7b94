#!/usr/bin/env python3
"""The web digestion driver takes the window's road: runs a program script that opens
records and, on each, chooses a Web-tab source, types a text, clicks Go and takes the
dialog's default choice, then runs web_digest on the same record, source and text with
the same services (a loopback web double of its own) and options, and compares what each
ends with: the record field for field (the window's as the script prints it, the
driver's ISO 2709 as yaz-marcdump reads it), the messages the window showed and the
lines of its "-- WEB SERVICES --" list with the driver's standard error, and whether
anything was taken ("web_digest: nothing taken: ...").

    compare_digest_with_script.py SESSION_SCRIPT WEB_DIGEST WEB_DOUBLE ROUTES SCRIPT

Each Go of the script is preceded by "echo == opened" and "print record" (the record the
driver is given, as the window opened it) and followed by "print dialogs", then "echo ==
digested SOURCE TEXT RECORD" (web_digest's --source and --text; the record file it was
opened from), "print record", "print messages" and "echo == end".
"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import script_dates

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_verify_with_script import MARC, driver_records, record_lines  # noqa: E402

HEADER = re.compile(r"^[0-9A-Z]{3} |^LDR ")


def window_run(session_script, script):
    done = subprocess.run([session_script, script], capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        sys.exit("session_script ended with %d:\n%s" % (done.returncode, done.stderr))
    runs, shown, run, opened, collecting = [], [], None, [], False
    for line in done.stdout.splitlines():
        if line == "== opened":
            opened, collecting = [], True
            continue
        if collecting and HEADER.match(line):
            opened.append(line)
            continue
        collecting = False
        if line.startswith("== digested "):
            source, text, record = line[len("== digested "):].split(" ", 2)
            run = {"source": source, "text": text, "record": record, "fields": [], "web": [],
                   "shown": shown, "part": "record", "opened": opened}
            shown, opened = [], []
        elif line == "== end" and run is not None:
            runs.append(run)
            run = None
        elif run is not None:
            if run["part"] == "record" and HEADER.match(line):
                run["fields"].append(line)
            elif line == "-- WEB SERVICES --":
                run["part"] = "web"
            elif line.startswith("-- "):
                run["part"] = "messages"
            elif run["part"] == "web":
                run["web"].append(line)
        else:
            found = re.match(r'^message "(.*?)": (.*) -> \S+$', line)
            if found:
                shown.append("%s: %s" % (found.group(1), found.group(2).replace("\\n", "\n")))
    return runs


def opened_marcxml(lines):
    """The record as the window opened it (its printed lines) in MARCXML for the driver."""
    root = ET.Element("collection", xmlns=MARC[1:-1])
    record = ET.SubElement(root, "record")
    for line in lines:
        tag, rest = line[:3], line[4:]
        if tag == "LDR":
            ET.SubElement(record, "leader").text = rest
        elif tag < "010":
            ET.SubElement(record, "controlfield", tag=tag).text = rest
        else:
            marks = rest[:2].replace("#", " ")
            field = ET.SubElement(record, "datafield", tag=tag, ind1=marks[0], ind2=marks[1])
            for sub in re.findall(r"\$([a-z0-9])([^$]*)", rest[3:]):
                ET.SubElement(field, "subfield", code=sub[0]).text = sub[1]
    return ET.tostring(root, encoding="utf-8")


def script_settings(script):
    services, options = [], []
    with open(script, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            found = re.match(r"setting WebServices (\S+) (.*)$", line)
            if found:
                services.append(found.groups())
            found = re.match(r"option (\S+) (.*)$", line)
            if found:
                options.append(found.groups())
    return services, options


def driver_run(driver, host, work, services, options, run, folder):
    settings = os.path.join(work, "settings.ini")
    with open(settings, "w", encoding="utf-8") as f:
        f.write("[WebServices]\n")
        for name, value in services:
            f.write("%s=%s\n" % (name, value.replace("$WEB", host)))
        f.write("[General]\n")
        for name, value in options:
            f.write("%s=%s\n" % (name, value))
    record = os.path.join(work, "opened.xml")
    with open(record, "wb") as f:
        f.write(opened_marcxml(run["opened"]))
    done = subprocess.run([driver, "--settings", settings, "--source", run["source"], "--text", run["text"], record],
                          capture_output=True, timeout=300,
                          env=dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config")))
    told = done.stderr.decode("utf-8", "replace")
    if done.returncode not in (0, 1):
        sys.exit("web_digest ended with %d on %s %s:\n%s" % (done.returncode, run["source"], run["text"], told))
    records = driver_records(done.stdout) if done.stdout else []
    return told, script_dates.masked_record(records[0]) if records else run["opened"]


def differences(run, told, driven, opened, host):
    """What the window and the driver do not share, as lines to print."""
    out = []
    window = [line.replace("$WEB", host) for line in run["fields"]]
    if window != driven:
        out += ["  window only: " + line for line in window if line not in driven]
        out += ["  driver only: " + line for line in driven if line not in window]
        if sorted(window) == sorted(driven):
            out.append("  the same fields in another order")
    lines = told.splitlines()
    for line in run["web"]:
        if line.replace("$WEB", host) not in lines:
            out.append("  the window's message list says, the driver does not: " + line)
    for line in lines:
        if line.endswith("nothing was taken from it.") and line not in [w.replace("$WEB", host) for w in run["web"]]:
            out.append("  the driver says, the window's message list does not: " + line)
    for message in run["shown"]:
        if message.replace("$WEB", host) not in told:
            out.append("  the window showed, the driver does not: " + message)
    nothing = any(line.startswith("web_digest: nothing taken: ") for line in lines)
    unchanged = window[1:] == opened[1:]
    if nothing != unchanged:
        out.append("  the window %s, the driver %s" % ("took nothing" if unchanged else "took fields",
                                                          "says nothing was taken" if nothing else "took fields"))
    return out


def main():
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    session_script, driver, double, routes, script = sys.argv[1:]
    runs = window_run(session_script, script)
    if not runs:
        print("The script digested nothing to compare")
        return 1
    services, options = script_settings(script)
    folder = os.path.dirname(os.path.abspath(script))
    failed, agreed = [], []
    with tempfile.TemporaryDirectory() as work:
        server = subprocess.Popen([sys.executable, double, "0", routes], stdout=subprocess.PIPE)
        try:
            host = "http://127.0.0.1:%d" % int(server.stdout.readline())
            for run in runs:
                told, driven = driver_run(driver, host, work, services, options, run, folder)
                found = differences(run, told, driven, run["opened"], host)
                name = "%s %s" % (run["source"], run["text"])
                if found:
                    failed.append("%s:\n%s\n  (the driver said:\n    %s)" % (name, "\n".join(found),
                                                                          "\n    ".join(told.splitlines())))
                else:
                    agreed.append(name)
        finally:
            server.terminate()
            server.wait()
    if failed:
        print("The driver's digestions differ from the window's:\n" + "\n".join(failed))
        return 1
    print("The same records and messages for %d digestions: %s" % (len(agreed), ", ".join(agreed)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
