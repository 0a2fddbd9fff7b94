#!/usr/bin/env python3
"""Writes tests/fixtures/note678/reviewed_faults.mrc: authority records in LC's form (ISO
2709, UTF-8) for the kinds of heading whose Create 678 notes a reviewer sent back: a family
with its RDA qualifier, persons with 372 and 377, plural 374 terms, a period of activity in
046, a century, an uncertain date, Chinese, Japanese and Korean names, a body and a meeting.
The fields are typed after LC's authority records for these names (id.loc.gov); the control
numbers are this fixture's own.
Run: python3 tools/gen_note678_fixture.py"""
import pathlib

RECORDS = [
    [("100", "3 ", [("a", "Medici (Family :"), ("d", "1389-1743 :"), ("g", "Italy)")]),
     ("046", "  ", [("s", "1389"), ("t", "1743"), ("2", "edtf")]),
     ("370", "  ", [("c", "Italy"), ("2", "naf")]),
     ("372", "  ", [("a", "Banks and banking"), ("a", "Art patronage"), ("2", "lcsh")])],
    [("100", "1 ", [("a", "Shakespeare, William,"), ("d", "1564-1616")]),
     ("046", "  ", [("f", "1564"), ("g", "1616-04-23"), ("2", "edtf")]),
     ("372", "  ", [("a", "Theater"), ("2", "lcsh")]),
     ("374", "  ", [("a", "Dramatists"), ("2", "lcsh")]),
     ("375", "  ", [("a", "males"), ("2", "lcdgt")]),
     ("377", "  ", [("a", "eng")])],
    [("100", "0 ", [("a", "Hildegard,"), ("d", "1098-1179")]),
     ("046", "  ", [("f", "1098"), ("g", "1179"), ("2", "edtf")]),
     ("374", "  ", [("a", "Abbesses"), ("a", "Composers"), ("2", "lcsh")]),
     ("375", "  ", [("a", "females"), ("2", "lcdgt")])],
    [("100", "1 ", [("a", "Walton, Thomas,"), ("d", "active 1620-1650")]),
     ("046", "  ", [("s", "1620"), ("t", "1650"), ("2", "edtf")]),
     ("374", "  ", [("a", "Painters"), ("2", "lcsh")])],
    [("100", "1 ", [("a", "Lakeport, Anna,"), ("d", "active 15th century")]),
     ("046", "  ", [("s", "14"), ("2", "edtf")]),
     ("374", "  ", [("a", "Painters"), ("2", "lcsh")])],
    [("100", "1 ", [("a", "Quenby, Ruth")]),
     ("046", "  ", [("f", "1850?"), ("g", "1901~"), ("2", "edtf")]),
     ("374", "  ", [("a", "Hockey coaches"), ("2", "lcsh")])],
    [("100", "1 ", [("a", "Han, Kang,"), ("d", "1970-")]),
     ("046", "  ", [("f", "1970"), ("2", "edtf")]),
     ("374", "  ", [("a", "Novelists"), ("2", "lcsh")]),
     ("375", "  ", [("a", "females"), ("2", "lcdgt")]),
     ("377", "  ", [("a", "kor")])],
    [("100", "1 ", [("a", "Mo, Yan,"), ("d", "1955-")]),
     ("046", "  ", [("f", "1955"), ("2", "edtf")]),
     ("370", "  ", [("a", "Gaomi Xian (China)"), ("2", "naf")]),
     ("374", "  ", [("a", "Novelists"), ("2", "lcsh")])],
    [("100", "1 ", [("a", "Murakami, Haruki,"), ("d", "1949-")]),
     ("046", "  ", [("f", "1949"), ("2", "edtf")]),
     ("370", "  ", [("a", "Kyoto (Japan)"), ("2", "naf")]),
     ("374", "  ", [("a", "Novelists"), ("2", "lcsh")]),
     ("377", "  ", [("a", "jpn")])],
    [("110", "2 ", [("a", "Lakeport Dance Academy")]),
     ("046", "  ", [("s", "1950"), ("2", "edtf")]),
     ("368", "  ", [("a", "Dance schools"), ("2", "lcsh")]),
     ("372", "  ", [("a", "Ballet"), ("2", "lcsh")])],
    [("111", "2 ", [("a", "Symposium on Glass"), ("n", "(2nd :"), ("d", "1975 :"), ("c", "Corning, N.Y.)")]),
     ("046", "  ", [("s", "1975"), ("2", "edtf")]),
     ("372", "  ", [("a", "Glass"), ("2", "lcsh")])],
]


def record(number, fields):
    control = [("001", "n 2026%06d" % number),
               ("008", "261230n| azannaabn          |a aaa      "),
               ]
    data = [("040", "  ", [("a", "DLC"), ("b", "eng"), ("e", "rda"), ("c", "DLC")])] + fields
    body, directory = b"", b""
    for tag, text in control:
        octets = text.encode() + b"\x1e"
        directory += tag.encode() + b"%04d%05d" % (len(octets), len(body))
        body += octets
    for tag, indicators, subfields in data:
        octets = indicators.encode() + b"".join(b"\x1f" + c.encode() + v.encode() for c, v in subfields) + b"\x1e"
        directory += tag.encode() + b"%04d%05d" % (len(octets), len(body))
        body += octets
    base = 24 + len(directory) + 1
    length = base + len(body) + 1
    leader = b"%05dnz  a22%05dn  4500" % (length, base)
    return leader + directory + b"\x1e" + body + b"\x1d"


out = pathlib.Path(__file__).resolve().parent.parent / "tests" / "fixtures" / "note678" / "reviewed_faults.mrc"
out.write_bytes(b"".join(record(n + 1, fields) for n, fields in enumerate(RECORDS)))
