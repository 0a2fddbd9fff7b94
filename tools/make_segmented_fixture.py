#!/usr/bin/env python3
"""Writes tests/fixtures/records/chabon-segmented.seg: the records of chabon.mrc cut
into segments of at most 300 octets (a five-character header each: type digit 0 whole
record, 1 first, 2 middle, 3 last, then the segment's length with its header), records
separated by a blank.
Run: python3 tools/make_segmented_fixture.py"""
import pathlib

root = pathlib.Path(__file__).resolve().parent.parent / "tests" / "fixtures" / "records"
data = (root / "chabon.mrc").read_bytes()
records = [r + b"\x1d" for r in data.split(b"\x1d") if r.strip()]
out = bytearray()
for record in records:
    pieces = [record[i:i + 295] for i in range(0, len(record), 295)]
    for n, piece in enumerate(pieces):
        if len(pieces) == 1:
            kind = 0
        elif n == 0:
            kind = 1
        elif n == len(pieces) - 1:
            kind = 3
        else:
            kind = 2
        out += b"%d%04d" % (kind, len(piece) + 5) + piece
    out += b" "
(root / "chabon-segmented.seg").write_bytes(bytes(out))
