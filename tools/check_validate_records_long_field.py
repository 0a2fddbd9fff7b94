#!/usr/bin/env python3
"""Checks that validate_records names a field longer than ISO 2709 can hold and validates the rest.

usage: check_validate_records_long_field.py VALIDATE_RECORDS ORIGINAL LONG

LONG is the MARCXML record ORIGINAL with one field lengthened past 9,999 octets. The run on
LONG must end with status 0 and give ORIGINAL's messages (the other checks ran on the record
as held), plus one line naming the field by its tag and its length, counted here from the
document as MARC 21 counts a field: indicators, each subfield's delimiter, code and text
(decomposed, NFD, as the program holds it) and the field terminator. A run that stopped
("validation ended: No MARC record supplied") fails. Exit status 1 on any difference.
"""
import os
import re
import subprocess
import sys
import tempfile
import unicodedata


def long_fields(path):
    xml = open(path, encoding="utf-8").read()
    found = []
    for tag, body in re.findall(r'<(?:\w+:)?datafield tag="(\d{3})"[^>]*>(.*?)</(?:\w+:)?datafield>', xml, re.S):
        texts = re.findall(r'<(?:\w+:)?subfield code=".">(.*?)</(?:\w+:)?subfield>', body, re.S)
        length = 2 + sum(2 + len(unicodedata.normalize("NFD", t).encode("utf-8")) for t in texts) + 1
        if length > 9999:
            found.append((tag, length))
    return found


def run(program, records, scratch):
    env = dict(os.environ, TMPDIR=scratch)
    done = subprocess.run([program, records], env=env, capture_output=True, timeout=120)
    return done.returncode, done.stdout.decode("utf-8", "replace").splitlines()


def main():
    program, original, long_record = sys.argv[1:4]
    fields = long_fields(long_record)
    if len(fields) != 1:
        print("expected one field over 9,999 octets in %s, found %r" % (long_record, fields))
        return 1
    tag, length = fields[0]
    with tempfile.TemporaryDirectory(prefix="daro-long-field-") as scratch:
        status0, before = run(program, original, scratch)
        status1, after = run(program, long_record, scratch)
    wanted = ("%s Field %s is %d octets long, longer than the 9,999 octets an ISO 2709 field can hold." %
              (tag, tag, length))
    named = [line for line in after if line.startswith(wanted)]
    failures = []
    if status0 != 0 or status1 != 0:
        failures.append("status %d on the original, %d on the long record" % (status0, status1))
    if len(named) != 1:
        failures.append("expected one line opening %r" % wanted)
    if [line for line in after if line not in named] != before:
        failures.append("the other messages differ from the original record's")
    if failures:
        print("\n".join(failures))
        print("original:\n" + "\n".join(before) + "\nlong:\n" + "\n".join(after))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
