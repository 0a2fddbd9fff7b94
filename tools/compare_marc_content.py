#!/usr/bin/env python3
"""Compares the fields yaz-marcdump reads from MARC files with the fields of the same files
after a round trip through marc_roundtrip, in one of its output forms.

usage: compare_marc_content.py [--exceptions TSV] [--form FORM] [--schema XSD] [--report]
                               MARC_ROUNDTRIP FILE...

FILE is ISO 2709 or MARCXML (told by its first octet that is not a blank or a byte-order
mark: "<" is MARCXML). FORM is the round trip's output:
  keep   ISO 2709, each record in the set its leader declares (marc_roundtrip FILE)
  utf8   ISO 2709 in UTF-8 (marc_roundtrip --utf8 FILE)
  marc8  ISO 2709 in MARC-8 (marc_roundtrip --marc8 FILE)
  xml    MARCXML, one document a record (marc_roundtrip --xml FILE); with --schema each
         document is also checked with `xmllint --schema XSD`
Both sides are listed with `yaz-marcdump -o line`: ISO 2709 with `-i marc` (in every form but
keep also `-f marc8 -t utf8`, which converts the MARC-8 records and leaves those whose
Leader/09 is "a"), MARCXML with `-i marcxml`. They are compared as content: a field is its tag,
indicators and subfields, the subfields sorted (the order rules may refile them), blanks at
subfield ends trimmed, UTF-8 text decomposed (the reader decomposes on loading) and a double
mark over two letters taken as one form whether written whole or in halves.

Prints, per file, the records yaz reads on each side and the fields that differ (missing
from the round trip, or only in it). Exit status 1 when more records are lost or more fields
differ than the exceptions file (tests/fixtures/records/content_exceptions.tsv) allows for
the file and form, or more MARCXML documents fail the schema than the table's row of form
"schema" allows (its fields column counts documents). With --report a file with fewer
differences than it is allowed is named too, so that the table can be tightened.
"""
import collections
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

FORMS = ("keep", "utf8", "marc8", "xml")
OPTION = {"keep": [], "utf8": ["--utf8"], "marc8": ["--marc8"], "xml": ["--xml"]}


def is_xml(data):
    return data.lstrip(b"\xef\xbb\xbf \t\r\n").startswith(b"<")


def dump(data, xml, convert):
    command = ["yaz-marcdump", "-i", "marcxml" if xml else "marc", "-o", "line"]
    if convert and not xml:
        command += ["-f", "marc8", "-t", "utf8"]
    with tempfile.NamedTemporaryFile(suffix=".xml" if xml else ".mrc") as f:
        f.write(data)
        f.flush()
        return subprocess.run(command + [f.name], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout


# A ligature or double tilde over two letters is one mark (U+0361, U+0360) or two halves
# (U+FE20 and U+FE21, U+FE22 and U+FE23): the record's double-width setting picks the form.
HALVES = str.maketrans({"\ufe20": "\u0361", "\ufe21": None, "\ufe22": "\u0360", "\ufe23": None})


def normal(octets):
    try:
        text = octets.decode("utf-8")
        return unicodedata.normalize("NFD", text.translate(HALVES)).encode("utf-8")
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
            parts = sorted(b"$" + p[:1] + b" " + p[1:].strip(b" ") for p in rest.split(b" $"))
            parts = [p for p in parts if len(p) > 3]  # a code with no data is dropped
            key = head.rstrip(b" ") + b" " + b" ".join(parts)
        else:
            key = line.rstrip(b" ")
        found[normal(key)] += 1
    return records, found


def xml_documents(output):
    starts = [m.start() for m in re.finditer(rb"<\?xml", output)]
    return [output[a:b] for a, b in zip(starts, starts[1:] + [len(output)])]


def one_collection(documents):
    """The records of the documents (each a collection of one record) in one collection,
    so that yaz reads them in one run."""
    records = []
    for document in documents:
        start = document.find(b"<marc:record")
        end = document.rfind(b"</marc:record>")
        if start >= 0 and end > start:
            records.append(document[start:end + len(b"</marc:record>")])
    return (b'<?xml version="1.0" encoding="UTF-8"?>\n<marc:collection xmlns:marc="http://www.loc.gov/MARC21/slim">\n'
            + b"\n".join(records) + b"\n</marc:collection>\n")


def schema_failures(documents, schema):
    """The documents xmllint finds invalid against the schema, checked in batches (the
    schema is read once a batch)."""
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        names = []
        for number, document in enumerate(documents, 1):
            name = os.path.join(folder, f"{number}.xml")
            with open(name, "wb") as f:
                f.write(document)
            names.append(name)
        for at in range(0, len(names), 400):
            batch = names[at:at + 400]
            run = subprocess.run(["xmllint", "--noout", "--schema", schema] + batch,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            told = run.stderr.decode("utf-8", "replace").splitlines()
            for name in batch:
                if f"{name} fails to validate" in told:
                    failures += 1
                    first = next((l for l in told if l.startswith(name + ":")), "")
                    print(f"    document {os.path.basename(name)[:-4]} fails the schema: {first[len(name) + 1:].strip()}")
    return failures


def read_exceptions(path):
    allowed = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            name, form, count, lost, _ = line.rstrip("\n").split("\t", 4)
            for one in FORMS if form == "*" else form.split(","):
                allowed[(name, one)] = (int(count), int(lost))
    return allowed


def main():
    args = sys.argv[1:]
    allowed = {}
    form = "keep"
    schema = None
    report = False
    while args and args[0].startswith("--"):
        option = args.pop(0)
        if option == "--exceptions":
            allowed = read_exceptions(args.pop(0))
        elif option == "--form":
            form = args.pop(0)
        elif option == "--schema":
            schema = args.pop(0)
        elif option == "--report":
            report = True
        else:
            print(__doc__, file=sys.stderr)
            return 2
    if form not in FORMS or len(args) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    tool, paths = args[0], args[1:]
    failed = False
    differing_total = 0
    lost_records = 0
    convert = form != "keep"
    for path in paths:
        with open(path, "rb") as f:
            original = f.read()
        xml_in = is_xml(original)
        ours = subprocess.run([tool] + OPTION[form] + [path], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL).stdout
        n1, f1 = fields(dump(original, xml_in, convert))
        invalid = 0
        if form == "xml":
            documents = xml_documents(ours)
            n2, f2 = fields(dump(one_collection(documents), True, False))
            if schema:
                invalid = schema_failures(documents, schema)
        else:
            n2, f2 = fields(dump(ours, False, convert))
        missing = f1 - f2
        extra = f2 - f1
        count = sum(missing.values()) + sum(extra.values())
        differing_total += count
        lost = max(0, n1 - n2)
        lost_records += lost
        name = os.path.basename(path)
        fields_allowed, lost_allowed = allowed.get((name, form), (0, 0))
        invalid_allowed = allowed.get((name, "schema"), (0, 0))[0]
        bad = lost > lost_allowed or count > fields_allowed or invalid > invalid_allowed
        failed = failed or bad
        slack = "" if not report or bad or (count, lost) == (fields_allowed, lost_allowed) else ", fewer than allowed"
        print(f"{path}: records {n1} -> {n2}, differing fields {count}, allowed {fields_allowed}/{lost_allowed}"
              f"{slack}{' FAILS' if bad else ''}")
        for key, times in list(missing.items())[:6]:
            print("    -", times, key[:160])
        for key, times in list(extra.items())[:6]:
            print("    +", times, key[:160])
    print(f"form {form}: total differing fields {differing_total}, records lost {lost_records}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
