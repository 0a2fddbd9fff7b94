#!/usr/bin/env python3
"""File, Open then File, Save with "Validation: Make changes to authority records" unticked.

Usage: check_open_save.py SESSION_SCRIPT [--limit N] FILE...

For each authority record file (ISO 2709 or MARCXML), a program script (run by
SESSION_SCRIPT through the program's own wiring, on the shipped configuration) opens each
of its first N records (default 5) with MakeNoChange True, lists the messages and saves
it; the saved file is read with yaz-marcdump. Each saved record is compared, field by
field, with yaz-marcdump's reading of the record in the file: the 005 (the time of the
save) and the leader's record length and base address may differ; any other difference
must be named in the lines the reader said of the record ("-- RECORD AS READ FROM THE
FILE --"), by the field's tag (a field dropped, added or changed) or, for fields of one
tag put in another order, by a line that says the order. An unnamed difference fails.
"""

import os
import re
import subprocess
import sys
import tempfile

READ_HEADER = "-- RECORD AS READ FROM THE FILE --"
OPENED_HEADINGS = {"100", "110", "111", "130", "151"}


def yaz_records(path, xml, from_marc8=False):
    """The records of a file as yaz-marcdump lists them: (leader, [field lines]); with
    from_marc8, each read from MARC-8 into UTF-8 with Leader/09 "a"."""
    command = ["yaz-marcdump"] + (["-i", "marcxml"] if xml else [])
    if from_marc8:
        command += ["-f", "MARC-8", "-t", "UTF-8", "-l", "9=97"]
    command += [path]
    out = subprocess.run(command, capture_output=True, check=True).stdout.decode("utf-8", "surrogateescape")
    records = []
    for block in out.split("\n\n"):
        lines = [line for line in block.split("\n") if line and not line.startswith("(")]
        if not lines:
            continue
        records.append((lines[0], lines[1:]))
    return records


def differences(read, saved):
    """What differs between the file's record and the saved one: (tags, order tags, leader)."""
    leader_in, fields_in = read
    leader_out, fields_out = saved
    keep = lambda fields: [f for f in fields if not f.startswith("005 ")]
    fields_in, fields_out = keep(fields_in), keep(fields_out)
    changed = set()
    remaining = list(fields_out)
    for field in fields_in:
        if field in remaining:
            remaining.remove(field)
        else:
            changed.add(field[:3])
    changed.update(field[:3] for field in remaining)
    reordered = set()
    if not changed and fields_in != fields_out:
        for tag in {f[:3] for f in fields_in}:
            if [f for f in fields_in if f[:3] == tag] != [f for f in fields_out if f[:3] == tag]:
                reordered.add(tag)
        if not reordered:
            reordered.add("order of fields")
    mask = lambda leader: leader[5:12] + leader[17:]
    leader = mask(leader_in) != mask(leader_out)
    return changed, reordered, leader


def named(tag, lines):
    return any(re.search(r"\b" + tag + r"\b", line) for line in lines)


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    session_script = args.pop(0)
    limit = 5
    if args[0] == "--limit":
        limit = int(args[1])
        args = args[2:]
    failed = False
    with tempfile.TemporaryDirectory() as work:
        for path in args:
            xml = path.endswith(".xml")
            records = yaz_records(path, xml)
            # A MARC-8 record (Leader/09 blank) is compared as read into UTF-8, which the
            # program tells it does.
            marc8 = [not xml and len(leader) > 9 and leader[9] == " " for leader, _ in records]
            if any(marc8):
                converted = yaz_records(path, xml, True)
                records = [c if m else r for r, c, m in zip(records, converted, marc8)]
            # The records the window opens for modifying: names, titles and places (a
            # topical, genre or medium record is refused with its message).
            picks = [n for n, (leader, fields) in enumerate(records, 1)
                     if len(leader) > 6 and leader[6] == "z" and any(f[:3] in OPENED_HEADINGS for f in fields)][:limit]
            if not picks:
                continue
            name = os.path.basename(path)
            for n in picks:
                script = os.path.join(work, f"{name}.{n}.script")
                with open(script, "w", encoding="utf-8") as f:
                    f.write(f"option MakeNoChange True\noption OutputFileHandling 1\nopen {os.path.abspath(path)}\n")
                    if len(records) > 200:
                        f.write("answer ok\n")  # the record list holds the first 200
                    if len(records) > 1:
                        f.write(f"pick {n}\n")
                    f.write("print messages\nmenu mnuFileSave\necho === saved\nmarcdump\n")
                environment = dict(os.environ, XDG_CONFIG_HOME="")
                run = subprocess.run([session_script, script], capture_output=True, env=environment)
                out = run.stdout.decode("utf-8", "surrogateescape")
                errors = run.stderr.decode("utf-8", "replace")
                if run.returncode != 0 or "=== saved" not in out:
                    # A record the window does not open for modifying (a topical record) is
                    # refused with its message: nothing to save.
                    refused = re.search(r'no answer for message "(Open file|Open)": ([^\n]*)', errors)
                    if refused:
                        print(f"{name} record {n}: not opened: {refused.group(2)}")
                        continue
                    print(f"{name} record {n}: the program script failed ({run.returncode}):\n{errors[-2000:]}")
                    failed = True
                    continue
                opened, saved_text = out.split("=== saved\n", 1)
                lines = opened.split("\n")
                at = lines.index(READ_HEADER) + 1 if READ_HEADER in lines else len(lines)
                said = []
                for line in lines[at:]:
                    if line.startswith("-- "):
                        break
                    said.append(line)
                saved = []
                for block in saved_text.split("\n\n"):
                    block_lines = [line for line in block.split("\n") if line]
                    if block_lines:
                        saved.append((block_lines[0], block_lines[1:]))
                if len(saved) != 1:
                    print(f"{name} record {n}: {len(saved)} records in the saved file")
                    failed = True
                    continue
                record = saved[0]
                changed, reordered, leader = differences(records[n - 1], record)
                unnamed = [t for t in sorted(changed) if not named(t, said)]
                if marc8[n - 1] and not any("MARC-8" in line for line in said):
                    unnamed.append("MARC-8 read into UTF-8")
                unnamed += [t + " (order)" for t in sorted(reordered) if not any("order" in line for line in said)]
                if leader:
                    unnamed.append("leader")
                status = "FAILS" if unnamed else "ok"
                print(f"{name} record {n}: {status}" + (f" (unnamed: {', '.join(unnamed)})" if unnamed else ""))
                if unnamed:
                    failed = True
                    read_in = records[n - 1]
                    for tag in unnamed:
                        tag = tag[:3]
                        for field in read_in[1]:
                            if field.startswith(tag):
                                print(f"    file:  {field}")
                        for field in record[1]:
                            if field.startswith(tag):
                                print(f"    saved: {field}")
                    if leader:
                        print(f"    file:  {read_in[0]}\n    saved: {record[0]}")
                    for line in said:
                        print(f"    told:  {line}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
