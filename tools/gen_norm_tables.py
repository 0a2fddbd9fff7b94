#!/usr/bin/env python3
"""Generates the constant tables of the per-character normalization, of the
precomposed-to-decomposed substitution and of the named character references.

Source data: Python's own Unicode Character Database (module unicodedata) for
categories, canonical decompositions and upper-case mappings, and Python's
html.entities for the HTML 4.01 and HTML named character references (the one table of
named references: TranslateEntityReference, XmlUnconditionText and DecodeOutsideText).

Output (committed):  chars/norm_tables.h, chars/norm_tables.cpp,
                     chars/entity_tables.h, chars/entity_tables.cpp

Run from the repository root:  python3 tools/gen_norm_tables.py
"""
import html.entities
import os
import sys
import unicodedata as ud

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def every_second(first, last):
    return list(range(first, last + 1, 2))


def span(first, last):
    return list(range(first, last + 1))


# ---------------------------------------------------------------- letter rows
# The letters that the lower-case and the upper-case rule tables hold a row for.
LOWER_ROWS = (
    span(0x61, 0x7A) + span(0xDF, 0xF6) + span(0xF8, 0xFF) + every_second(0x101, 0x131)
    + [0x135, 0x137] + every_second(0x138, 0x13E) + every_second(0x142, 0x148)
    + every_second(0x14D, 0x177) + every_second(0x17A, 0x180)
    + [0x183, 0x188, 0x18C, 0x192, 0x195, 0x199, 0x19A, 0x19E] + every_second(0x1A1, 0x1A5)
    + [0x1AB, 0x1AD, 0x1B0, 0x1B4, 0x1B6] + every_second(0x1CE, 0x1DC) + every_second(0x1DD, 0x1ED)
    + [0x1F0, 0x1F5] + every_second(0x1F9, 0x20D) + [0x219, 0x390] + span(0x3AC, 0x3CE)
    + [0x3D7] + every_second(0x3DB, 0x3EF) + [0x3F3] + span(0x430, 0x45F)
    + every_second(0x461, 0x481) + every_second(0x48D, 0x4BF) + [0x4C2, 0x4C4, 0x4C8, 0x4CC]
    + every_second(0x4D1, 0x4F5) + [0x4F9] + span(0x561, 0x586)
)
UPPER_ROWS = (
    span(0x41, 0x5A) + span(0xC0, 0xD6) + span(0xD8, 0xDE) + every_second(0x100, 0x130)
    + [0x134, 0x136] + every_second(0x139, 0x13D) + every_second(0x141, 0x147)
    + every_second(0x14A, 0x178) + every_second(0x179, 0x17D) + [0x181] + every_second(0x182, 0x186)
    + [0x187] + span(0x189, 0x18B) + span(0x18E, 0x191) + [0x193, 0x194] + span(0x196, 0x198)
    + [0x19C, 0x19D, 0x19F] + every_second(0x1A0, 0x1A6) + [0x1A7, 0x1A9, 0x1AC, 0x1AE, 0x1AF]
    + span(0x1B1, 0x1B3) + [0x1B5, 0x1B7, 0x1B8, 0x1BC] + every_second(0x1CD, 0x1DB)
    + every_second(0x1DE, 0x1EE) + [0x1F4] + span(0x1F6, 0x1F8) + every_second(0x1FA, 0x21E)
    + every_second(0x222, 0x232) + [0x386] + span(0x388, 0x38A) + [0x38C, 0x38E, 0x38F]
    + span(0x391, 0x3A1) + span(0x3A3, 0x3AB) + [0x3D3, 0x3D4] + every_second(0x3DA, 0x3EE)
    + span(0x400, 0x42F) + every_second(0x460, 0x480) + every_second(0x48C, 0x4C0)
    + [0x4C1, 0x4C3, 0x4C7, 0x4CB] + every_second(0x4D0, 0x4F4) + [0x4F8] + span(0x531, 0x556)
    + span(0x10A0, 0x10C5) + every_second(0x1E00, 0x1E94) + every_second(0x1EA0, 0x1EF8)
    + span(0x1F08, 0x1F0F) + span(0x1F18, 0x1F1D) + span(0x1F28, 0x1F2F) + span(0x1F38, 0x1F3F)
    + span(0x1F48, 0x1F4D) + every_second(0x1F59, 0x1F5F) + span(0x1F68, 0x1F6F)
    + span(0x1FB8, 0x1FBB) + span(0x1FC8, 0x1FCB) + span(0x1FD8, 0x1FDB) + span(0x1FE8, 0x1FEC)
    + span(0x1FF8, 0x1FFB) + [0x2126, 0x212A, 0x212B]
)

SPECIAL = {}
for cps, rep in [
    ([0xDF], "SS"), ([0xC6, 0xE6], "AE"), ([0xD8, 0xF8], "O"), ([0xDE, 0xFE], "TH"),
    # The capital eth goes with its small letter and with D with stroke.
    ([0xD0, 0xF0, 0x110, 0x111], "D"), ([0x126, 0x127], "H"), ([0x138], "K"),
    ([0x141, 0x142], "L"), ([0x14A, 0x14B], "NG"), ([0x152, 0x153], "OE"), ([0x166, 0x167], "T"),
    ([0x180, 0x181, 0x182, 0x183], "B"), ([0x186, 0x19F], "O"), ([0x187, 0x188], "C"),
    ([0x189, 0x18A, 0x18B, 0x18C], "D"), ([0x18E, 0x1DD, 0x190], "E"), ([0x191, 0x192], "F"),
    ([0x193, 0x1E4, 0x1E5], "G"), ([0x195, 0x1F6], "HV"), ([0x197], "I"), ([0x198, 0x199], "K"),
    ([0x19A], "L"), ([0x19C], "M"), ([0x19D, 0x19E], "N"), ([0x1A2, 0x1A3], "OI"),
    ([0x1A4, 0x1A5], "P"), ([0x1A6], "YR"), ([0x1AB, 0x1AC, 0x1AD, 0x1AE], "T"), ([0x1B2], "V"),
    ([0x1B3, 0x1B4], "Y"), ([0x1B5, 0x1B6, 0x224], "Z"),
]:
    for cp in cps:
        SPECIAL[cp] = rep

UNCHANGED = None  # the piece is the character itself

# Letters without a decomposition whose piece is not the rule's.
OWN_BASE = {
    0x3D7: UNCHANGED, 0x3F3: UNCHANGED, 0x3DB: "\u03a3", 0x47C: "\u0460",
    0x3D3: "\u03a5", 0x3D4: "\u03a5",
}
# Capitals without a decomposition that drop out (their small letters drop out too).
EMPTY_BASE = set([0x184, 0x18F, 0x194, 0x196, 0x1A7, 0x1A9, 0x1B1, 0x1B7, 0x1B8, 0x1BC, 0x1F7,
                  0x21C, 0x222] + span(0x10A0, 0x10C5))


def is_mark(ch):
    return ud.category(ch).startswith("M")


def base_of(cp):
    """The canonical decomposition less its marks; None when there is none."""
    ch = chr(cp)
    nfd = ud.normalize("NFD", ch)
    if nfd == ch:
        return None
    rest = "".join(c for c in nfd if not is_mark(c))
    if len(rest) != 1:
        return None
    return ord(rest)


def category(cp):
    return ud.category(chr(cp))


LOWER_SET = set(LOWER_ROWS)
UPPER_SET = set(UPPER_ROWS)


def rule_value(cp):
    """The piece the rule gives a letter without a decomposition (None: itself)."""
    if cp in OWN_BASE:
        return OWN_BASE[cp]
    if cp in EMPTY_BASE:
        return ""
    if cp in SPECIAL:
        return SPECIAL[cp]
    up = chr(cp).upper()
    if len(up) != 1 or ord(up) == cp:
        return UNCHANGED
    return up


def looked_up(cp):
    """What the tables give a letter without a decomposition, as text."""
    cat = category(cp)
    if cat == "Ll":
        value = rule_value(cp) if cp in LOWER_SET else ""
    elif cat == "Lu":
        value = rule_value(cp) if cp in UPPER_SET else UNCHANGED
    else:
        value = UNCHANGED
    return chr(cp) if value is UNCHANGED else value


def piece(cp):
    """The normalized piece of one letter (None: the letter itself)."""
    if cp in OWN_BASE:
        return OWN_BASE[cp]
    base = base_of(cp)
    if base is not None and base != cp:
        # A precomposed letter normalizes as its decomposition does.
        return looked_up(base)
    return rule_value(cp)


def letter_rows(cps):
    return [(cp, piece(cp)) for cp in sorted(set(cps))]


# Letters without a decomposition outside both lists that still need a row: the small
# eng goes with its capital.
EXTRA_BASE = {0x14B}


def extra_rows():
    """Precomposed letters of the Basic Multilingual Plane outside the two row lists."""
    listed = set(LOWER_ROWS) | set(UPPER_ROWS)
    rows = []
    for cp in range(0x80, 0x10000):
        if cp in listed or category(cp) not in ("Ll", "Lu"):
            continue
        if 0xD800 <= cp <= 0xDFFF:
            continue
        base = base_of(cp)
        if base is None and cp not in EXTRA_BASE:
            continue
        p = piece(cp)
        # Only pieces that differ from what a letter without a row gets need a row.
        if category(cp) == "Lu" and p == chr(cp) or category(cp) == "Ll" and p == "":
            continue
        rows.append((cp, p))
    return rows


# ---------------------------------------------------------------- substitution
LINE_BELOW = [0x1E06, 0x1E07, 0x1E0E, 0x1E0F, 0x1E34, 0x1E35, 0x1E3A, 0x1E3B, 0x1E48, 0x1E49,
              0x1E5E, 0x1E5F, 0x1E6E, 0x1E6F, 0x1E94, 0x1E95, 0x1E96]
HORN_SECOND = span(0x1EDA, 0x1EE3) + span(0x1EE8, 0x1EF1)
MARK_LAST = {
    0x1E08: "C\u0301\u0327", 0x1E09: "c\u0301\u0327", 0x1E1C: "E\u0306\u0327", 0x1E1D: "e\u0306\u0327",
    0x1E38: "L\u0304\u0323", 0x1E39: "l\u0304\u0323", 0x1E5C: "R\u0304\u0323", 0x1E5D: "r\u0304\u0323",
    0x1E68: "S\u0307\u0323", 0x1E69: "s\u0307\u0323", 0x1EAC: "A\u0302\u0323", 0x1EAD: "a\u0302\u0323",
    0x1EB6: "A\u0306\u0323", 0x1EB7: "a\u0306\u0323", 0x1EC6: "E\u0302\u0323", 0x1EC7: "e\u0302\u0323",
    0x1ED8: "O\u0302\u0323", 0x1ED9: "o\u0302\u0323",
}
FURTHER = {
    0x96: "-", 0x97: "--", 0x99: "[TM]", 0xA0: " ", 0xAD: "", 0xBC: " 1/4 ", 0xBD: " 1/2 ",
    0xBE: " 3/4 ", 0xDF: "ss", 0x132: "IJ", 0x133: "ij", 0x13F: "L\u00b7", 0x140: "l\u00b7",
    0x149: "'n", 0x1C2: "\x1f", 0x1E9A: "a\u02bc", 0x2010: "-", 0x2011: "-", 0x2012: "-",
    0x2013: "-", 0x2014: "--", 0x2015: "--", 0x2018: "'", 0x2019: "'", 0x201A: "'", 0x201B: "'",
    0x201C: '"', 0x201D: '"', 0x201E: '"', 0x201F: '"', 0x2026: "...", 0x2122: "[TM]",
}
PUA_RUNS = [
    (0xE8B1, "318D"),
    (0xE900, "53F0 7CFB 4EC3 5C3D 5F53 7F57 6C47 5386 6B20 53EA 83B7 5DF4 7B7E 80E1 7CFB 810F 5DF4 "
             "80E1 80E1 51B2 8F9F 53EA 53F0 53D1 677E 80E1 987B 6076 53F0 56E2 7EA4 575B 8298 8298 "
             "5CC4 89D2 8F9F 961D"),
    (0xE930, "4E99 5349 5606 5662 56AE 58C7 5C64 5DBA 5EE3 6035 6046 60C5 61F2 62D0 62F4 6368 63DB "
             "6813 6C2F 6C89 6F22 6FEB 7235 749C 75CA 7672 78FA 7D0D 7DF4 7FCE 8392 85CD 8853 8AA4 "
             "8ACB 8B01 8D08 8E8D 8F42 8FF0 9139 9234 96E3 975B 97FF 9818 985E 9D12 9F61 4EB6 55E2 "
             "6798 6B4E 6CAD 6D34 6F62 701E 778B 79EB 7A19 7B04 7CE8 82AE 8343 8507 919B 9942 9957 "
             "53BF 8FE9 50BB 5C06 690D 6D45 830E 82FA 55D4"),
    (0xE97E, "6168 6B8B 753B 7F6E 6B96 9BFD 53A9 542F 788C 865E 8A25 8801 97DE 9BD6 4EE4 4F36 5029 "
             "50E7 5168 634C 537F 5668 56A5"),
    (0xE996, "5F25 5F84 618E 601C 61CA 6994 6ADB 6DB5 6EDE 6FB3 731C 7F3E 761F 76F4 775B 77D7 7985 "
             "79F0 7C27 7F9A 66DC 8046 81ED 82D3 83C1 83BD 82A6 8708 873B 8910 8983 8DF5 9119 9686 "
             "975C 9EB8 57F4 5BC3 5F4D 80AD 71E0 74F4 7B4C 5FAD 86C9 8872 8941 9306 7E8A"),
    (0xE9D0, "7953 7BEA 975A 868B 89F5 8019 9C51 7962 784E"),
    (0xE9E0, "5406 5C5B 4ECE 5306 5365 5C58 5B82 5C8D 63C5 63D1 64A7 6C31 7096 7B59 8201 4610 93BE "
             "9420 9B2E 9EFE 5211 6F97 5231 5E32 5259 9699 50B2 586D"),
    (0xEA00, "212C 3761 2251 22C4 349E"),
]
RUN_ENDS = {0xE8B1: 0xE8B1, 0xE900: 0xE925, 0xE930: 0xE97C, 0xE97E: 0xE994, 0xE996: 0xE9C6,
            0xE9D0: 0xE9D8, 0xE9E0: 0xE9FB, 0xEA00: 0xEA04}


def substitution_rows():
    rows = {}
    decomposition = 0
    for cp in span(0xC0, 0x24F) + span(0x1E00, 0x1EFF) + [0x419, 0x439]:
        if cp in (0x1A0, 0x1A1, 0x1AF, 0x1B0):
            continue
        ch = chr(cp)
        nfd = ud.normalize("NFD", ch)
        if nfd == ch:
            continue
        if cp in LINE_BELOW:
            assert "\u0331" in nfd, hex(cp)
            nfd = nfd.replace("\u0331", "\u0332")
        if cp in HORN_SECOND:
            assert "\u031b" in nfd, hex(cp)
            nfd = nfd.replace("\u031b", "\u0328")
        if cp in MARK_LAST:
            assert sorted(MARK_LAST[cp]) == sorted(nfd), hex(cp)
            nfd = MARK_LAST[cp]
        rows[cp] = nfd
        decomposition += 1
    assert decomposition == 495, decomposition
    for cp, rep in FURTHER.items():
        assert cp not in rows, hex(cp)
        rows[cp] = rep
    assert len(rows) == 527, len(rows)
    return sorted(rows.items()), decomposition


def pua_rows():
    rows = []
    for start, values in PUA_RUNS:
        vals = values.split()
        assert start + len(vals) - 1 == RUN_ENDS[start], hex(start)
        for i, v in enumerate(vals):
            rows.append((start + i, chr(int(v, 16))))
    assert len(rows) == 230, len(rows)
    return rows


# ---------------------------------------------------------------- entities
HTML5_EXTRA = """Abreve abreve Amacr amacr Aogon aogon Cacute cacute Ccaron ccaron Ccirc ccirc Cdot cdot
circledR Dcaron dcaron div Dstrok dstrok Ecaron ecaron Edot edot Emacr emacr ENG eng Eogon eogon
gacute Gbreve gbreve Gcedil Gcirc gcirc Gdot gdot Hcirc hcirc Hstrok hstrok Idot Imacr imacr imath
imped inodot Iogon iogon Itilde itilde Jcirc jcirc jmath Kcedil kcedil kgreen Lacute lacute Lcaron
lcaron Lcedil lcedil Lmidot lmidot Lstrok lstrok Nacute nacute Ncaron ncaron Ncedil ncedil Odblac
odblac Omacr omacr PlusMinus pm Racute racute Rcaron rcaron Rcedil rcedil REG Sacute sacute Scedil
scedil Scirc scirc Tcaron tcaron Tcedil tcedil Tstrok tstrok Ubreve ubreve Udblac udblac Umacr umacr
Uogon uogon Uring uring Utilde utilde Wcirc wcirc Ycirc ycirc Zacute zacute Zcaron zcaron Zdot
zdot""".split()
HTML401_LEFT_OUT = {"Alpha", "Prime", "circ", "euro", "tilde", "weierp"}
# Names whose replacement is a plain or combining form in place of the listed character.
ENTITY_REPLACED = {
    "acute": "\u0301", "bdquo": '"', "cedil": "\u0327", "emsp": " ", "ensp": " ",
    "frac12": "1/2", "frac14": "1/4", "frac34": "3/4", "frasl": "/",
    "laquo": '"', "ldquo": '"', "Lmidot": "L\u00b7", "lmidot": "l\u00b7", "lsaquo": "'",
    "macr": "\u0304", "mdash": "--", "minus": "-", "nbsp": " ", "ndash": "-", "raquo": '"',
    "rdquo": '"', "rsaquo": "'", "shy": "", "thinsp": " ", "times": "x", "uml": "\u0308",
}
# HTML 4.01 gave lang and rang the deprecated U+2329 and U+232A, which normalize to the CJK
# angle brackets; the HTML list's characters are the mathematical angle brackets.
HTML5_VALUE = {"lang", "rang"}
# The rows that answer to "#" and their decimal code point in the markup decoding
# (XmlUnconditionText): the HTML 4.01 names but these, the ones without a decimal key.
NO_DECIMAL_KEY = set("""amp apos brvbar bull cent curren deg divide frac12 frac14 frac34 ge gt
hellip iexcl iquest lt macr mdash micro middot nbsp para permil plusmn pound prime quot reg
sect sup1 sup2 sup3 szlig THORN times trade uml Uuml yen""".split())
# HTML 4.01 names the markup decoding has never read.
NOT_IN_MARKUP_DECODING = {"Scaron", "scaron", "Yuml", "yuml"}
COMBINING_MARKS = {0x300, 0x301, 0x302, 0x303, 0x304, 0x306, 0x307, 0x308, 0x30A, 0x30B, 0x30C,
                   0x327, 0x328}


def entity_rows():
    names = {}
    for name, cp in html.entities.name2codepoint.items():
        if name in HTML401_LEFT_OUT:
            continue
        names[name] = html.entities.html5[name + ";"] if name in HTML5_VALUE else chr(cp)
    assert len(names) == 246, len(names)
    names["apos"] = "'"
    for name in HTML5_EXTRA:
        assert name not in names, name
        value = html.entities.html5[name + ";"]
        assert len(value) == 1, name
        names[name] = value
    assert len(names) == 368, len(names)
    decomposed = 0
    out = {}
    for name, ch in names.items():
        if name in ENTITY_REPLACED:
            out[name] = ENTITY_REPLACED[name]
            continue
        nfd = ud.normalize("NFD", ch)
        if (len(nfd) == 2 and ud.category(ch).startswith("L") and ord(nfd[0]) < 0x80
                and ord(nfd[1]) in COMBINING_MARKS):
            out[name] = nfd
            decomposed += 1
        else:
            out[name] = ch
    assert decomposed == 155, decomposed
    keys = {}
    for name in out:
        if (name in html.entities.name2codepoint and name not in NO_DECIMAL_KEY
                and name not in NOT_IN_MARKUP_DECODING):
            keys[name] = ord(names[name])
    assert len(keys) == 243 - 40, len(keys)
    rows = [(name, rep, keys.get(name, 0)) for name, rep in out.items()]
    return sorted(rows, key=lambda row: row[0].encode()), decomposed


# ---------------------------------------------------------------- output
def c_octets(text):
    if text is None:
        return "nullptr"
    data = text.encode("utf-8")
    return '"' + "".join("\\%03o" % b for b in data) + '"'


HEADER_NOTE = "// Generated by tools/gen_norm_tables.py from Python's Unicode data (Unicode %s)\n" \
              "// and html.entities. Do not edit by hand.\n" % ud.unidata_version


def write(path, text):
    with open(os.path.join(ROOT, path), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    lower = letter_rows(LOWER_ROWS)
    upper = letter_rows(UPPER_ROWS)
    assert len(lower) == 368, len(lower)
    assert len(upper) == 632, len(upper)
    extra = extra_rows()
    subst, decomposition = substitution_rows()
    pua = pua_rows()
    entities, decomposed = entity_rows()

    h = [HEADER_NOTE, "#pragma once\n\n#include <cstddef>\n\n",
         "// One row of a letter table: the letter's code point and its normalized piece as\n"
         "// UTF-8 octets; a null piece stands for the letter itself.\n"
         "struct NormLetterRow {\n    char32_t codePoint;\n    const char* piece;\n};\n\n",
         "// One row of a substitution table: code point and replacement octets.\n"
         "struct SubstitutionRow {\n    char32_t codePoint;\n    const char* replacement;\n"
         "    unsigned char length;  // octets of the replacement (it may be empty)\n};\n\n",
         "// Rows sorted by code point.\n",
         "inline constexpr std::size_t kNormLowercaseRowCount = %d;\n" % len(lower),
         "extern const NormLetterRow kNormLowercaseRows[kNormLowercaseRowCount];\n",
         "inline constexpr std::size_t kNormUppercaseRowCount = %d;\n" % len(upper),
         "extern const NormLetterRow kNormUppercaseRows[kNormUppercaseRowCount];\n",
         "// Letters of either case that neither list holds: precomposed letters, which\n"
         "// normalize as their base letter does, and the small eng.\n",
         "inline constexpr std::size_t kNormExtraRowCount = %d;\n" % len(extra),
         "extern const NormLetterRow kNormExtraRows[kNormExtraRowCount];\n\n",
         "inline constexpr std::size_t kSubstitutionRowCount = %d;\n" % len(subst),
         "extern const SubstitutionRow kSubstitutionRows[kSubstitutionRowCount];\n",
         "inline constexpr std::size_t kSubstitutionDecompositionRowCount = %d;\n" % decomposition,
         "// Private-use characters and the one character each stands for.\n",
         "inline constexpr std::size_t kPrivateUseRowCount = %d;\n" % len(pua),
         "extern const SubstitutionRow kPrivateUseRows[kPrivateUseRowCount];\n"]
    write("chars/norm_tables.h", "".join(h))

    c = [HEADER_NOTE, '#include "chars/norm_tables.h"\n\n']

    def letter_table(name, rows):
        c.append("const NormLetterRow %s[] = {\n" % name)
        for cp, p in rows:
            c.append("    {0x%04X, %s},\n" % (cp, c_octets(p)))
        c.append("};\n\n")

    def subst_table(name, rows):
        c.append("const SubstitutionRow %s[] = {\n" % name)
        for cp, rep in rows:
            c.append("    {0x%04X, %s, %d},\n" % (cp, c_octets(rep), len(rep.encode())))
        c.append("};\n\n")

    letter_table("kNormLowercaseRows", lower)
    letter_table("kNormUppercaseRows", upper)
    letter_table("kNormExtraRows", extra)
    subst_table("kSubstitutionRows", subst)
    subst_table("kPrivateUseRows", pua)
    write("chars/norm_tables.cpp", "".join(c))

    h = [HEADER_NOTE, "#pragma once\n\n#include <cstddef>\n\n",
         "// One named character reference: the name (case matters) and its replacement.\n",
         "struct EntityRow {\n    const char* name;\n    const char* replacement;\n"
         "    unsigned char length;  // octets of the replacement (it may be empty)\n"
         "    // The code point whose decimal reference (\"&#233;\") the markup decoding reads as\n"
         "    // this row; 0 for a row it reads by its name only.\n"
         "    char32_t decimalKey;\n};\n\n",
         "// Sorted by the octets of the name.\n",
         "inline constexpr std::size_t kEntityRowCount = %d;\n" % len(entities),
         "extern const EntityRow kEntityRows[kEntityRowCount];\n",
         "inline constexpr std::size_t kEntityDecomposedCount = %d;\n" % decomposed,
         "inline constexpr std::size_t kEntityDecimalKeyCount = %d;\n"
         % sum(1 for row in entities if row[2])]
    write("chars/entity_tables.h", "".join(h))
    c = [HEADER_NOTE, '#include "chars/entity_tables.h"\n\n', "const EntityRow kEntityRows[] = {\n"]
    for name, rep, key in entities:
        c.append('    {"%s", %s, %d, %d},\n' % (name, c_octets(rep), len(rep.encode()), key))
    c.append("};\n")
    write("chars/entity_tables.cpp", "".join(c))
    print("letters: %d lower, %d upper, %d precomposed; substitution %d (%d decomposition), "
          "private use %d; entities %d (%d decomposed)"
          % (len(lower), len(upper), len(extra), len(subst), decomposition, len(pua),
             len(entities), decomposed))


if __name__ == "__main__":
    sys.exit(main())
