#!/usr/bin/env python3
"""Compares the fields yaz-marcdump shows for ISO 2709 files with the fields of the same
files after a round trip through marc_roundtrip.

usage: compare_marc_content.py [--exceptions TSV] MARC_ROUNDTRIP FILE...

For each file both texts are listed with `yaz-marcdump -i marc -o line` and compared as
content: a field is its tag, indicators and subfields, the subfields sorted (the order
rules may refile them), blanks at subfield ends trimmed and UTF-8 text decomposed (the
reader decomposes on loading). Prints, per file, the records yaz reads in each, and the
fields of the original that the round trip lacks. Exit status 1 when a record is missing
or more fields are missing than the exceptions file (tests/fixtures/records/
content_exceptions.tsv) allows for the file.
"""
import collections
import subprocess
import sys
import unicodedata


def dump(data):
    out = subprocess.run(["yaz-marcdump", "-i", "marc", "-o", "line", "/dev/stdin"], input=data,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    return out


def normal(octets):
    try:
        text = octets.decode("utf-8")
        return unicodedata.normalize("NFD", text).encode("utf-8")
    except UnicodeDecodeError:
        return octets


def fields(listing):
    records = 0
    found = collections.Counter()
    at_leader = True
    for line in listing.split(b"\n"):
        if not line.strip():
            at_leader = True
            continue
        if line.startswith(b"(") or line.startswith(b"<!--"):
            continue  # yaz's own diagnostics
        if at_leader:
            records += 1
            at_leader = False
            continue
        head, _, rest = line.partition(b" $")
        if rest:
            parts = sorted(p[:2] + b" " + p[2:].strip(b" ") for p in (b"$" + rest).split(b" $"))
            parts = [p for p in parts if len(p) > 2]  # a code with no data is dropped
            key = head.rstrip(b" ") + b" " + b" ".join(parts)
        else:
            key = line.rstrip(b" ")
        found[normal(key)] += 1
    return records, found


def main():
    args = sys.argv[1:]
    allowed = {}
    if args and args[0] == "--exceptions":
        with open(args[1], encoding="utf-8") as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    name, count, lost, _ = line.rstrip("\n").split("\t", 3)
                    allowed[name] = (int(count), int(lost))
        args = args[2:]
    tool, paths = args[0], args[1:]
    failed = False
    missing_total = 0
    lost_records = 0
    for path in paths:
        with open(path, "rb") as f:
            original = f.read()
        ours = subprocess.run([tool, path], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        n1, f1 = fields(dump(original))
        n2, f2 = fields(dump(ours))
        missing = f1 - f2
        count = sum(missing.values())
        missing_total += count
        lost_records += max(0, n1 - n2)
        name = path.rsplit("/", 1)[-1]
        fields_allowed, lost_allowed = allowed.get(name, (0, 0))
        if n1 - n2 > lost_allowed or count > fields_allowed:
            failed = True
        print(f"{path}: records {n1} -> {n2}, missing fields {count}, allowed {fields_allowed}")
        for key, times in list(missing.items())[:8]:
            print("   ", times, key[:160])
    print(f"total missing fields {missing_total}, records lost {lost_records}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
