#!/usr/bin/env python3
"""Checks that record drivers tell what they could not read.

usage: check_driver_input.py FIXTURES_DIR DRIVER...

Each DRIVER (a path; the name decides its arguments) is run on a folder, on a MARCXML file
cut inside its first record and on an ISO 2709 file whose second record is cut short. Each
run must end with exit status 1 (not a signal), with the reader's reason on standard error.
Drivers that stay off the web are also run on a whole file and must end with status 0, and
on ISO 2709 files damaged between or inside records (a record length of letters, five
digits of junk before a record, the first ten octets of a record cut off before the next,
a field terminator inside a field), each of which must end with status 1 and the reader's
line. marc_roundtrip and validate_records also read two records with 2 GB of NULs between
them (a sparse file). A MARCXML record longer than ISO 2709 can hold (a 100 and 2,600
670s) ends a driver that hands records on as ISO 2709 with status 1 and the reason;
validate_records validates it as the window does (status 0); marc_roundtrip --xml writes
it whole, every 670 of it, with status 0. Five digits of junk before the file's first record
are skipped and told, and the record is read (as yaz-marcdump finds it), not taken for a
segment header.

Every repair marc_roundtrip makes is told on standard error in each of its forms (REPAIRS):
each row breaks one thing in the first record (a trailing delimiter, two of them, a subfield
code 0x14, blanks at a subfield's ends, an octet MARC-8 leaves undefined) and names the line
told, what the output must hold and what it must not. A trailing empty subfield and a field of
one empty subfield are kept as they stand, and nothing is told.
"""
import os
import subprocess
import sys
import tempfile

# Extra arguments before the file, and whether a run on records would go to the web.
ARGUMENTS = {
    "web_digest": (["--source", "GNS", "--text", "x"], True),
    "verify_records": ([], True),
}


def run(driver, path):
    name = os.path.basename(driver)
    extra, _ = ARGUMENTS.get(name, ([], False))
    done = subprocess.run([driver] + extra + [path], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          timeout=600, env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
    return done.returncode, done.stderr.decode("utf-8", "replace")


def iso2709(leader, fields):
    """An ISO 2709 record of a leader and (tag, octets) fields, its lengths computed."""
    directory, data = b"", b""
    for tag, octets in fields:
        octets += b"\x1e"
        directory += tag + b"%04d%05d" % (len(octets), len(data))
        data += octets
    base = 24 + len(directory) + 1
    return b"%05d" % (base + len(data) + 1) + leader[5:12] + b"%05d" % base + leader[17:] + directory + b"\x1e" + data + b"\x1d"


def fields_of(record):
    base = int(record[12:17])
    directory = record[24:base - 1]
    out = []
    for at in range(0, len(directory), 12):
        entry = directory[at:at + 12]
        length, start = int(entry[3:7]), int(entry[7:12])
        out.append((entry[:3], record[base + start:base + start + length - 1]))
    return out


def repair_rows(first):
    """(name, record, forms, line told, octets the output holds, octets it must not hold)."""
    fields = fields_of(first)
    leader = first[:24]
    marc8 = leader[:9] + b" " + leader[10:]

    def changed(tag, make, lead=leader):
        return iso2709(lead, [(t, make(o)) if t == tag else (t, o) for t, o in fields])

    every = ("", "--utf8", "--marc8", "--xml")
    return [
        ("delimiter_end", changed(b"100", lambda o: o + b"\x1f"), every,
         "(tag 100, occurrence 1): the delimiter at the field's end has no subfield code after it; it was dropped.", b"", b""),
        # An empty subfield at a field's end is no fault to repair: it is kept, as yaz-marcdump
        # reads it ("100 1  $a Chabon, Michael. $e "), and nothing is told.
        ("empty_end", changed(b"100", lambda o: o + b"\x1fe"), every[:3], "", b"\x1fe\x1e", b""),
        ("empty_end_xml", changed(b"100", lambda o: o + b"\x1fe"), ("--xml",), "",
         b'<marc:subfield code="e"></marc:subfield></marc:datafield>', b""),
        ("only_empty", iso2709(leader, fields + [(b"500", b"  \x1fa")]), every[:3], "", b"  \x1fa\x1e", b""),
        ("doubled_delimiter_end", changed(b"100", lambda o: o + b"\x1f\x1f"), every,
         "(tag 100, occurrence 1): the field ends in two delimiters with no subfield code after them; they were dropped.",
         b"", b"\x1f\x1f"),
        ("code14", changed(b"245", lambda o: o + b"\x1f\x14note"), every[:3],
         "(tag 245, occurrence 1): the code of subfield 4, 0x14, which is no letter or digit, was read as \"9\".", b"\x1f9note", b"\x1f\x14"),
        # What the MARCXML writer changes is told as the reader's repairs are.
        ("control_octet_xml", changed(b"001", lambda o: o + b"\x14x"), ("--xml",),
         "as MARCXML: Field 001: the control character 0x14 was written as the fill character \"|\".",
         b'tag="001">', b""),
        ("code14_xml", changed(b"245", lambda o: o + b"\x1f\x14note"), ("--xml",),
         "was read as \"9\".", b'<marc:subfield code="9">note</marc:subfield>', "\u2414".encode()),
        # Blanks at a subfield's ends are dropped in a field from 011 on, as the window loads it;
        # an 010 keeps them.
        ("end_blanks", changed(b"245", lambda o: o + b"\x1fn  Part one.  "), every,
         "(tag 245, occurrence 1): the blanks at the start or end of 1 subfield ($n) were removed.", b"Part one.", b"one.  "),
        ("undefined_marc8", changed(b"245", lambda o: o + b"\x1fn\x1b(2\x60\x7f\x61\x1b(B", marc8),
         ("--utf8", "--marc8", "--xml"),
         "Field 245: the octet 7F is not defined in the MARC-8 character set in force; it was dropped.",
         b"", b"[MARC+"),
    ]


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    fixtures, drivers = sys.argv[1], sys.argv[2:]
    with open(os.path.join(fixtures, "records", "chabon.mrc"), "rb") as f:
        iso = f.read()
    with open(os.path.join(fixtures, "records", "chabon.xml"), "rb") as f:
        xml = f.read()
    long_xml = os.path.join(fixtures, "scripts", "records", "long_marcxml.xml")
    first = iso[:iso.index(b"\x1d") + 1]
    failed = False
    with tempfile.TemporaryDirectory() as work:
        cut_xml = os.path.join(work, "cut.xml")
        with open(cut_xml, "wb") as f:
            f.write(xml[:xml.index(b"</record>") - 200])
        cut_iso = os.path.join(work, "cut.mrc")
        with open(cut_iso, "wb") as f:
            f.write(iso[:-40])
        whole = os.path.join(work, "whole.mrc")
        with open(whole, "wb") as f:
            f.write(first)
        second = iso[len(first):]
        base = int(second[12:17])
        blank = second.index(b" ", base + 30)
        damaged = {
            "letters.mrc": (first + b"abcde" + second[5:], 'the record length in the leader is "abcde", not a number'),
            "junk5.mrc": (first + b"12345" + second, "(before record 2): 5 octets that cannot start a record"),
            "junkstart.mrc": (b"12345" + first, "At octet 1 (before record 1): 5 octets that cannot start a record"),
            "cutnext.mrc": (first + second[:10] + second, "(before record 2): 10 octets that cannot start a record"),
            "terminator.mrc": (first + second[:blank] + b"\x1e" + second[blank + 1:],
                               "a field terminator stands inside the field"),
            # The first record's leader cut off: its directory's digits are no leader.
            "noleader.mrc": (first[24:] + second, "noleader.mrc: " + str(len(first) - 24) +
                             " octets up to a record terminator have no leader"),
        }
        for name, (content, _) in damaged.items():
            with open(os.path.join(work, name), "wb") as f:
                f.write(content)
        nuls = os.path.join(work, "nuls.mrc")
        with open(nuls, "wb") as f:
            f.write(first)
            f.seek(len(first) + (2 << 30))
            f.write(second)
        for driver in drivers:
            name = os.path.basename(driver)
            web = ARGUMENTS.get(name, ([], False))[1]
            cases = [(work, 1, "is a folder"), (cut_xml, 1, "not well formed at line")]
            if not web:
                cases += [(cut_iso, 1, "the file ends inside a record"), (whole, 0, "")]
                cases += [(os.path.join(work, n), 1, told) for n, (_, told) in damaged.items()]
                if name in ("marc_roundtrip", "validate_records"):
                    cases.append((nuls, 1, "(before record 2): 2147483648 octets that cannot start a record"))
                # validate_records validates such a record as the window opens it; the drivers
                # that write ISO 2709 cannot take it.
                if name == "validate_records":
                    cases.append((long_xml, 0, ""))
                else:
                    cases.append((long_xml, 1, "octets long, longer than the 99,999 octets ISO 2709 can hold"))
            for path, status, told in cases:
                code, errors = run(driver, path)
                bad = code != status or (told and told not in errors)
                failed = failed or bad
                label = "a folder" if path == work else os.path.basename(path)
                print(f"{name} {label}: exit {code}{' FAILS' if bad else ''}")
                if bad:
                    print("    " + errors.strip().replace("\n", "\n    ")[:800])
        for driver in drivers:
            if os.path.basename(driver) != "marc_roundtrip":
                continue
            for name, content, forms, told, holds, lacks in repair_rows(first):
                path = os.path.join(work, name + ".mrc")
                with open(path, "wb") as f:
                    f.write(content)
                for form in forms:
                    done = subprocess.run([driver] + ([form] if form else []) + [path], capture_output=True,
                                          timeout=600, env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
                    errors = done.stderr.decode("utf-8", "replace")
                    bad = (done.returncode != 0 or told not in errors or (holds and holds not in done.stdout)
                           or (lacks and lacks in done.stdout))
                    failed = failed or bad
                    print(f"marc_roundtrip {form or 'plain'} {name}: exit {done.returncode}{' FAILS' if bad else ''}")
                    if bad:
                        print("    " + errors.strip().replace("\n", "\n    ")[:800])
            done = subprocess.run([driver, "--xml", long_xml], capture_output=True, timeout=600,
                                  env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
            fields = done.stdout.count(b'<marc:datafield tag="670"')
            bad = done.returncode != 0 or fields != 2600 or b"Source number 2600, with a citation" not in done.stdout
            failed = failed or bad
            print(f"marc_roundtrip --xml long_marcxml.xml: exit {done.returncode}, {fields} 670s{' FAILS' if bad else ''}")
            if bad:
                print("    " + done.stderr.decode("utf-8", "replace").strip()[:800])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
