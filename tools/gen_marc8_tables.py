#!/usr/bin/env python3
"""Writes chars/marc8_tables.h and chars/marc8_tables.cpp: the MARC-8 graphic-set
byte tables, the UTF-8 to MARC-8 table with its Voyager and DEVI overrides, and the
EACC table both ways. They hold data only (the tables, their sizes and row types); the
look-ups over them are kept by hand in chars/marc8_lookup.h and .cpp.

Source: the Library of Congress MARC-8 code tables (codetables.xml), read from its
flat export marc8-codes.tsv (one line per <code>); and the codes that the mapping
table of MARC::Charset (Debian libmarc-charset-perl 1.35, marc-charset-perl-table.tsv)
adds to it, which are read but never written.

    tools/gen_marc8_tables.py [DATA_DIR] [OUT_DIR]

DATA_DIR holds marc8-codes.tsv (default ../shared/data/marc8 beside the repository), OUT_DIR is the
chars/ folder (default: the one next to this script).
"""
import csv
import os
import sys
import shared_data

here = os.path.dirname(os.path.abspath(__file__))
data_dir = shared_data.data_dir(sys.argv, sub="marc8")
out_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "chars")

rows = list(csv.DictReader(open(os.path.join(data_dir, "marc8-codes.tsv"), encoding="utf-8"),
                           delimiter="\t"))


def set_rows(iso):
    return [r for r in rows if r["set_iso_hex"] == iso]


# The ligature and double-tilde halves: the record keeps them as the half marks
# U+FE20-U+FE23 (the code tables give U+0361/U+0360 for the first halves, with the
# halves as alternates, and no primary value for the second halves).
HALF_MARKS = {0xEB: 0xFE20, 0xEC: 0xFE21, 0xFA: 0xFE22, 0xFB: 0xFE23}


def byte_table(iso, extra=None, blank=False):
    t = [0] * 256
    for r in set_rows(iso):
        b = int(r["marc8_hex"], 16)
        if iso == "45" and b in HALF_MARKS:
            t[b] = HALF_MARKS[b]
            continue
        t[b] = int(r["ucs_hex"], 16)
    if blank:
        t[0x20] = 0x20
    for b, cp in (extra or {}).items():
        t[b] = cp
    return t


# Latin: ASCII (G0) and ANSEL (G1) in one table.
latin = byte_table("42")
ansel = byte_table("45")
for b in range(256):
    if ansel[b]:
        latin[b] = ansel[b]
latin_additions = {0xAF: 0x03B1, 0xBE: 0x2113, 0xBF: 0x03B3,
                   0xC9: 0x2079, 0xCA: 0x207A, 0xCB: 0x207B, 0xCC: 0x207D, 0xCD: 0x207E,
                   0xDA: 0x208A, 0xDB: 0x208B, 0xDC: 0x208D, 0xDD: 0x208E}
for i in range(10):
    latin_additions[0xD0 + i] = 0x2080 + i
for b, cp in latin_additions.items():
    latin[b] = cp
# The Voyager variant's single bytes.
voyager_rows = {0x90: 0x00B0, 0x92: 0x2117, 0x93: 0x00A9, 0x94: 0x266F, 0x95: 0x00BF,
                0x96: 0x00A1, 0xA0: 0x2113, 0xBE: 0x03B2, 0xC0: 0x2070, 0xC1: 0x00B9,
                0xC2: 0x00B2, 0xC3: 0x00B3, 0xC4: 0x2074, 0xC5: 0x2075, 0xC6: 0x2076,
                0xC7: 0x2077, 0xC8: 0x2078}
latin_v = list(latin)
for b, cp in voyager_rows.items():
    latin_v[b] = cp

tables = [
    ("kMarc8Latin", latin),
    ("kMarc8LatinVoyager", latin_v),
    ("kMarc8GreekSymbols", byte_table("67")),
    ("kMarc8Subscripts", byte_table("62")),
    ("kMarc8Superscripts", byte_table("70")),
    ("kMarc8Hebrew", byte_table("32", blank=True)),
    ("kMarc8Cyrillic", byte_table("4E", blank=True)),
    ("kMarc8CyrillicExtended", byte_table("51", extra={0xA0: 0x20})),
    ("kMarc8Arabic", byte_table("33", blank=True, extra={0x8E: 0x200C})),
    ("kMarc8ArabicExtended", byte_table("34", extra={0xA0: 0x20, 0x8E: 0x200C})),
    ("kMarc8Greek", byte_table("53", blank=True)),
]

# UTF-8 to MARC-8, main table: every character outside ASCII of the graphic sets
# other than EACC and the Greek symbols; where a character is in several sets the
# first set below wins (so the combining marks shared with Greek and Extended
# Arabic stay Latin, and the double quotation marks Basic Arabic).
reverse = {}
order = [("45", "1"), ("62", "3"), ("70", "4"), ("32", "5"), ("4E", "6"), ("51", "6"),
         ("33", "7"), ("34", "7"), ("53", "8")]
for iso, code in order:
    for r in set_rows(iso):
        b = int(r["marc8_hex"], 16)
        cp = HALF_MARKS.get(b) if iso == "45" and b in HALF_MARKS else int(r["ucs_hex"], 16)
        if cp <= 0x7E:
            continue
        reverse.setdefault(cp, (b, code))
# Two rows beyond the code tables.
reverse.setdefault(0x02BE, (0xAE, "1"))  # modifier letter right half ring, as alif
reverse.setdefault(0x2020, (0xBB, "1"))  # dagger
overrides_v = [(0x2070, 0xC0), (0x00B9, 0xC1), (0x00B2, 0xC2), (0x00B3, 0xC3)]
overrides_v += [(0x2074 + i, 0xC4 + i) for i in range(6)]
overrides_v += [(0x207A, 0xCA), (0x207B, 0xCB), (0x207D, 0xCC), (0x207E, 0xCD)]
overrides_v += [(0x2080 + i, 0xD0 + i) for i in range(10)]
overrides_v += [(0x208A, 0xDA), (0x208B, 0xDB), (0x208D, 0xDC), (0x208E, 0xDD)]
overrides_v += [(0x00B0, 0x90), (0x2117, 0x92), (0x00A9, 0x93), (0x266F, 0x94),
                (0x00BF, 0x95), (0x00A1, 0x96), (0x2113, 0xA0), (0x03B1, 0xAF),
                (0x03B2, 0xBE), (0x03B3, 0xBF)]
overrides_o = [(0x2113, 0xBE)]

# Every code point that a MARC-8 set holds as a combining character (MARC-8 writes
# them before their base character, Unicode after it).
combining = set()
for r in rows:
    if r["combining"] == "1" and r["set_iso_hex"] != "31":
        b = int(r["marc8_hex"], 16)
        cp = HALF_MARKS.get(b) if r["set_iso_hex"] == "45" and b in HALF_MARKS else int(r["ucs_hex"], 16)
        combining.add(cp)
combining = sorted(combining)

eacc_lc = sorted((int(r["marc8_hex"], 16), int(r["ucs_hex"], 16)) for r in set_rows("31"))
eacc_reverse = sorted((cp, code) for code, cp in eacc_lc)

# Codes that MARC-8 writers in use produce beyond LC's tables (MARC::Charset's
# additions): read as their characters, never written (the LC forms win).
extra = list(csv.DictReader(open(os.path.join(data_dir, "marc-charset-perl-table.tsv"),
                                 encoding="utf-8"), delimiter="\t"))
lc_eacc_codes = set(code for code, _ in eacc_lc)
eacc_extra = sorted((int(r["marc8_hex"], 16), int(r["ucs_hex"], 16)) for r in extra
                    if r["charset_iso_hex"] == "31" and int(r["marc8_hex"], 16) not in lc_eacc_codes)
eacc = sorted(eacc_lc + eacc_extra)
for r in extra:
    b = int(r["marc8_hex"], 16)
    # (MARC::Charset keeps the G1 sets in their G0 form; only its C1 joiners are new.)
    if r["charset_iso_hex"] == "34" and b in (0x8D, 0x8E) and tables[9][1][b] == 0:
        tables[9][1][b] = int(r["ucs_hex"], 16)


def c32(v):
    return "0x%X" % v if v else "0"


def emit_byte_table(name, t):
    lines = ["const char32_t %s[256] = {" % name]
    for i in range(0, 256, 8):
        lines.append("    " + ", ".join(c32(v) for v in t[i:i + 8]) + ",  // %02X" % i)
    lines.append("};")
    return "\n".join(lines)


header = """// Generated by tools/gen_marc8_tables.py from the Library of Congress MARC-8 code
// tables (codetables.xml, as marc8-codes.tsv). Do not edit by hand.
#pragma once

#include <cstddef>
#include <cstdint>

namespace marc8 {

// One table per graphic set, indexed by byte: the Unicode code point, 0 for a byte
// the set does not hold. The G1 sets (Extended Cyrillic, Extended Arabic) are keyed
// by their G1 bytes 0xA0-0xFE; Latin holds ASCII and ANSEL in one table.
"""
for name, _ in tables:
    header += "extern const char32_t %s[256];\n" % name
header += """
// UTF-8 to MARC-8: a code point, its MARC-8 byte and the graphic-set code of the
// byte ("6" and "7" also for the extended sets, told apart by a byte above 0x7F).
struct Marc8Form {
    char32_t ucs;
    std::uint8_t byte;
    char set;
};
inline constexpr std::size_t kUtf8ToMarc8Count = %d;
inline constexpr std::size_t kUtf8ToMarc8OverridesVCount = %d;
inline constexpr std::size_t kUtf8ToMarc8OverridesOCount = %d;
// Sorted by code point, one row per code point.
extern const Marc8Form kUtf8ToMarc8[kUtf8ToMarc8Count];
extern const Marc8Form kUtf8ToMarc8OverridesV[kUtf8ToMarc8OverridesVCount];
extern const Marc8Form kUtf8ToMarc8OverridesO[kUtf8ToMarc8OverridesOCount];

// Code points that some MARC-8 set holds as combining characters, sorted.
inline constexpr std::size_t kMarc8CombiningCount = %d;
extern const char32_t kMarc8Combining[kMarc8CombiningCount];

// EACC: the three bytes of a code as one number (0x212320 is 21 23 20).
struct EaccPair {
    std::uint32_t code;
    char32_t ucs;
};
inline constexpr std::size_t kEaccCount = %d;
// Of them, the codes of LC's tables; the others are read but never written.
inline constexpr std::size_t kEaccLcCount = %d;
// Sorted by code.
extern const EaccPair kEaccTable[kEaccCount];
// LC's pairs sorted by code point, then code: the first row of a code point holds
// its lowest code.
extern const EaccPair kEaccByUcs[kEaccLcCount];

}  // namespace marc8
""" % (len(reverse), len(overrides_v), len(overrides_o), len(combining), len(eacc), len(eacc_lc))

body = ["""// Generated by tools/gen_marc8_tables.py from the Library of Congress MARC-8 code
// tables (codetables.xml, as marc8-codes.tsv). Do not edit by hand.
#include "chars/marc8_tables.h"

namespace marc8 {
"""]
for name, t in tables:
    body.append(emit_byte_table(name, t))
    body.append("")


def emit_forms(name, count, forms):
    out = ["const Marc8Form %s[%s] = {" % (name, count)]
    for cp, (b, code) in forms:
        out.append("    {0x%X, 0x%02X, '%s'}," % (cp, b, code))
    out.append("};")
    return "\n".join(out)


body.append(emit_forms("kUtf8ToMarc8", "kUtf8ToMarc8Count", sorted(reverse.items())))
body.append("")
body.append(emit_forms("kUtf8ToMarc8OverridesV", "kUtf8ToMarc8OverridesVCount",
                       [(cp, (b, "1")) for cp, b in overrides_v]))
body.append("")
body.append(emit_forms("kUtf8ToMarc8OverridesO", "kUtf8ToMarc8OverridesOCount",
                       [(cp, (b, "1")) for cp, b in overrides_o]))
body.append("")


body.append("const char32_t kMarc8Combining[kMarc8CombiningCount] = {")
for i in range(0, len(combining), 8):
    body.append("    " + " ".join("0x%X," % c for c in combining[i:i + 8]))
body.append("};")
body.append("")


def emit_pairs(name, count, pairs):
    out = ["const EaccPair %s[%s] = {" % (name, count)]
    for i in range(0, len(pairs), 6):
        out.append("    " + " ".join("{0x%06X, 0x%X}," % p for p in pairs[i:i + 6]))
    out.append("};")
    return "\n".join(out)


body.append(emit_pairs("kEaccTable", "kEaccCount", eacc))
body.append("")
body.append(emit_pairs("kEaccByUcs", "kEaccLcCount", [(code, cp) for cp, code in eacc_reverse]))
body.append("")
body.append("}  // namespace marc8")
body.append("")

with open(os.path.join(out_dir, "marc8_tables.h"), "w", encoding="utf-8") as f:
    f.write(header)
with open(os.path.join(out_dir, "marc8_tables.cpp"), "w", encoding="utf-8") as f:
    f.write("\n".join(body))
print("main table %d rows, V overrides %d, O overrides %d, EACC %d (%d read-only: %s)" %
      (len(reverse), len(overrides_v), len(overrides_o), len(eacc), len(eacc_extra),
       " ".join("%06X" % c for c, _ in eacc_extra)))
