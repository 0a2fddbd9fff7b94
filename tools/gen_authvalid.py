#!/usr/bin/env python3
"""Writes config/authvalid.cfg, the validator's authority rule file, from the MARC 21
authority format definition in the shared reference data (marc21/marc21-authority.json).

Test rules report what the format makes mandatory or conditional; force rules repair only
what has one right answer; [OperatorCorrections] holds the corrections the starred test
rules carry. A comment line above each rule names the statement of the format it enforces.

    tools/gen_authvalid.py [../shared/data/marc21/marc21-authority.json] [config/authvalid.cfg]
"""

import json
import sys
import os
from shared_data import DEFAULT_DATA

SOURCE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(DEFAULT_DATA, "marc21", "marc21-authority.json")
OUT = sys.argv[2] if len(sys.argv) > 2 else "config/authvalid.cfg"

fmt = json.load(open(SOURCE, encoding="utf-8"))
fields = fmt["fields"]
f008 = {p["start"]: p for p in fmt["field008"]}


def label(tag):
    return fields[tag]["label"]


def codes008(position):
    return "".join(sorted(c for c in f008[position]["codes"] if len(c) == 1))


# The defined codes of a position other than the right ones and fill. A rule on an 008
# position that offers no correction names only such a code (an undefined code is named by
# the tag table alone); one that offers the right code names any other, and its offer
# stands for the table's message on an undefined code.
def codes_but(position, keep):
    return "".join(c for c in codes008(position) if c not in keep + "|")


headings = [t for t in sorted(fields) if t.startswith("1") and "a" in fields[t].get("subfields", {})]
subdivisions = [t for t in headings if t.startswith("18")]
names_and_terms = [t for t in headings if t not in subdivisions]


test, force, corrections = [], [], []
number = 0


def rule(target, comment, line, correction=None):
    global number
    number += 1
    target.append("; " + comment)
    star = "*" if correction else ""
    target.append(f"{number}{star}={line}")
    if correction:
        corrections.append(f"{number}={correction}")


for tag in headings:
    rule(test, f"{tag} {label(tag)}: subfield $a holds the entry element of the heading.",
         f"A {tag} T {tag}/a 1 {tag} has no subfield $a")

# A record without 008 is named by the required-field test alone: the rules on its
# positions apply only where there is an 008.
assert set("ab") <= set(codes008(32)), codes008(32)
rule(test, "008/32 Undifferentiated personal name: a or b for a personal name heading (100 without $t).",
     f"A 100 AND 100/t! AND 008/32={codes_but(32, 'ab')} T 008/32=ab| 1 008/32 must be a or b for a personal name heading")
for tag in names_and_terms:
    if tag == "100":
        continue
    rule(test, f"008/32 Undifferentiated personal name: n (not applicable) when the 1XX is a {label(tag)}.",
         f"A {tag} AND 008 T 008/32=n| 1 008/32 must be n for a {tag} heading", "008//32//1//%8 32 1 n//0")

assert "n" in codes008(17), codes008(17)
for tag in names_and_terms:
    rule(test, f"008/17 Type of subject subdivision: n (not applicable) unless the record is a subdivision record ({tag}).",
         f"A {tag} AND 008 T 008/17=n| 1 008/17 must be n for a {tag} heading", "008//17//1//%8 17 1 n//0")
for tag in subdivisions:
    types = codes008(17).replace("n", "")
    rule(test, f"008/17 Type of subject subdivision: a code other than n in a subdivision record ({tag}).",
         f"A {tag} AND 008/17=n T 008/17={types} 1 008/17 must name the type of subdivision of a {tag} record")
    rule(test, f"008/09 Kind of record: d, f or g (a subdivision) when the 1XX is a {label(tag)}.",
         f"A {tag} AND 008/09={codes_but(9, 'dfg')} T 008/09=dfg| 1 008/09 must be d, f or g for a {tag} record")

assert "z" in codes008(10)
rule(test, "008/10 Descriptive cataloging rules z: the conventions are named in 040 $e "
     "(a record without 040 is named by the required-field test alone).",
     "A 008 AND 008/10=z AND 040 T 040/e 1 008/10 is z but 040 has no $e naming the conventions")
rule(test, "040 $e rda: RDA is coded z (other) in 008/10.",
     "A 040 AND 040/e=rda AND 008 T 008/10=z 1 040 $e rda needs 008/10 z", "008//10//1//%8 10 1 z//0")
rule(test, "040 $b Language of cataloging is given in a record made under RDA (040 $e rda).",
     "A 040 AND 040/e=rda T 040/b 1 040 has no $b (language of cataloging)")
rule(test, "670 Source Data Found: a new record made under RDA (Leader/05 n, 040 $e rda) cites its source.",
     "A 670! AND 000/05=n AND 040/e=rda T 670 1 New record has no 670 citing the source of the heading")

rule(test, "024 Other standard identifier: first indicator 7 says the source is named in $2.",
     "A 024 AND 024:1=7 T 024/2 1 024 with first indicator 7 has no $2 naming the source")

# 046 dates against each other and against the heading. A birth date later than the death
# date is compared on the year (the first four characters), a year before the common era
# (written with a leading "-") as the number it is; a date whose year is not given
# in digits (EDTF sets "[", "{", unspecified digits X, the older u, open and qualified
# forms) is not compared.
assert {"f", "g"} <= set(fields["046"]["subfields"]), fields["046"]["subfields"]
not_digits = "Xu[{?~%."
rule(test, f"046 {fields['046']['subfields']['f']['label']} ($f) and {fields['046']['subfields']['g']['label']} ($g): "
     "a person dies after being born.",
     f"A 046 AND 046/f AND 046/g AND <6:046/f,{not_digits}>! AND <6:046/g,{not_digits}>! "
     "T <46:046/f,046/g,1,4,<=> 1 046 birth date ($f) is later than the death date ($g)")
# The dates of a meeting (046 $s, $t and the others of the heading's own dates) are those of
# its heading's $d. A name/title heading ($t) is left out: its 046 gives the dates of the work.
assert "d" in fields["111"]["subfields"] and {"s", "t"} <= set(fields["046"]["subfields"])
rule(test, f"111 $d {fields['111']['subfields']['d']['label']}: the dates of the meeting in 046 are those of the heading.",
     "A 111 AND 111/d AND 111/t! AND 046 T <54> 1 046 date of the meeting is not in the heading's $d")

# 008 positions that follow from the kind of heading; a record without 008 is named by the
# required-field test alone.
def without_t(tag):
    # The name tags make a series or work only with a $t; the other heading tags never do.
    return " without $t" if tag in ("100", "110", "111") else ""


non_series = [t for t in names_and_terms if t != "130"]
assert set(codes008(12)) >= set("abcnz") and set(codes008(16)) >= set("ab"), (codes008(12), codes008(16))
for position, right, element, says in ((12, "n", "Type of series", "type of series"),
                                       (16, "b", "Heading use-series added entry", "heading use, series")):
    for tag in non_series + subdivisions:
        primary = f"{tag} AND {tag}/t!" if without_t(tag) else tag
        rule(test, f"008/{position} {element}: {right} ({f008[position]['codes'][right].lower()}) when the 1XX is a {label(tag)}{without_t(tag)}, which is no series.",
             f"A {primary} AND 008 T 008/{position}={right}| "
             f"1 008/{position} ({says}) must be {right} for a {tag} heading{without_t(tag)}: the heading is no series",
             f"008//{position}//1//%8 {position} 1 {right}//0")
# PCC no longer codes a personal name undifferentiated: a record made under RDA
# identifies one person (008/32 a).
rule(test, "008/32 Undifferentiated personal name: b is not used in a record made under RDA (040 $e rda); "
     "PCC records identify one person.",
     "A 008 AND 008/32=b AND 040/e=rda AND 100 AND 100/t! T 008/32=a "
     "1 008/32 is b (undifferentiated), which is not used in a record made under RDA (040 $e rda)")
assert "z" in codes008(11) and "f" in fields["040"]["subfields"]
rule(test, "008/11 Subject heading system z (other): the system is named in 040 $f.",
     "A 008 AND 008/11=z AND 040 T 040/f 1 008/11 is z (other) but 040 has no $f naming the subject heading system")

# The relationship subfields of the tracings: $w/0 r says the relationship is named in $i
# (relationship information) or $4 (relationship code); either needs $w/0 r. A designator
# in $i ends with a colon, which sets it off from the heading that follows.
for tag in sorted(t for t in fields if t[0] in "45" and len(t) == 3
                  and {"w", "i", "4"} <= set(fields[t].get("subfields", {}))):
    rule(test, f"{tag} $w/0 r: the relationship is named in $i or $4.",
         f"A {tag}/w=r* T {tag}/i OR {tag}/4 1 {tag} $w r says the relationship is named in $i or $4, but the field has neither")
    # $w/0 i says $i holds a reference instruction phrase instead of a relationship.
    rule(test, f"{tag} $i Relationship information: $w/0 r codes a field that names its relationship, "
         "$w/0 i one whose $i is a reference instruction phrase.",
         f"A {tag}/i T {tag}/w=r* OR {tag}/w=i* 1 {tag} $i (relationship) needs $w r (relationship in $i or $4) as the first character of $w")
    rule(test, f"{tag} $4 Relationship code: $w/0 r codes a field that names its relationship.",
         f"A {tag}/4 AND {tag}/i! T {tag}/w=r* 1 {tag} $4 (relationship) needs $w r (relationship in $i or $4) as the first character of $w")
    rule(test, f"{tag} $i Relationship information: a designator ends with a colon.",
         f"A {tag}/i T {tag}/i=*: 1 {tag} $i relationship designator does not end with a colon")

# The other pairs of a start and an end are compared as the 046 $f/$g pair above: the
# creation, aggregated-content, establishment and termination and period dates of 046
# on their years, and the beginning and ending dates of 034 (yyyymmdd) on all eight digits.
for tag, start, end, width in (("046", "k", "l", 4), ("046", "o", "p", 4), ("046", "q", "r", 4), ("046", "s", "t", 4),
                               ("034", "x", "y", 8)):
    sub = fields[tag]["subfields"]
    assert {start, end} <= set(sub), (tag, start, end)
    first, last = sub[start]["label"], sub[end]["label"]
    rule(test, f"{tag} {first} (${start}) and {last} (${end}): what ends does not end before it starts.",
         f"A {tag} AND {tag}/{start} AND {tag}/{end} AND <6:{tag}/{start},{not_digits}>! AND <6:{tag}/{end},{not_digits}>! "
         f"T <46:{tag}/{start},{tag}/{end},1,{width},<=> "
         f"1 {tag} {first.lower()} (${start}) is later than the {last.lower()} (${end})")

# 008 positions that follow from the kind of record (008/09). A record without 008 is named
# by the required-field test alone, an undefined code by the tag table alone.
# d (subdivision) goes with an 18X heading only; the other headings are established (a),
# references (b, c) or also subdivisions (f, g).
assert "d" in codes008(9)
for tag in names_and_terms:
    rule(test, f"008/09 Kind of record: d ({f008[9]['codes']['d'].lower()}) goes with an 18X heading, not a {label(tag)}.",
         f"A {tag} AND 008/09=d T 008/09={codes_but(9, 'd')}| "
         f"1 008/09 (kind of record) is d (subdivision), which goes with an 18X heading, not a {tag}")
# An established personal name (008/09 a) is used as a main or added entry (008/14 a); the
# format allows b, so the rule offers a and does not refuse b. A heading with subject
# subdivisions ($v, $x, $y, $z) is a subject heading only: b is its code.
assert set("ab") <= set(codes008(14))
rule(test, "008/14 Heading use-main or added entry: a (appropriate) for an established personal name "
     "(100 without $t or subject subdivisions, 008/09 a).",
     "A 100 AND 100/t! AND 100/v! AND 100/x! AND 100/y! AND 100/z! AND 008/09=a AND 008/14=b T 008/14=a "
     "1 008/14 (heading use, main or added entry) is b (not appropriate); an established personal name is "
     "usually a main or added entry (a)",
     "008//14//1//%8 14 1 a//0")
# n (not applicable) is the level of a record that establishes no heading; an established
# heading (008/09 a) has a level of its own (fully established, memorandum, provisional,
# preliminary).
assert "n" in codes008(33)
rule(test, "008/33 Level of establishment: not n (not applicable) when the record is an established heading (008/09 a).",
     f"A 008 AND 008/09=a AND 008/33=n T 008/33={codes_but(33, 'n')}| "
     "1 008/33 (level of establishment) is n (not applicable), but 008/09 a says the heading is established")

# No rule tests the codes of $w of the 4XX and 5XX tracings: the validator's own
# control-subfield test checks every byte of $w against the codes of "codes.cfg" and names
# the byte and the code, so a rule would only say the same again. No force rule adds $2 edtf to a 046 whose dates
# hold a hyphen either: the authority pre-step that checks 046 dates as EDTF proposes (or
# adds) $2 edtf for a 046 whose dates are EDTF, and only for such a one.

# Force rules.
for start, p in sorted(f008.items()):
    if not p["label"].startswith("Undefined"):
        continue
    assert set(p["codes"]) <= {" " * p["length"], "|"}, p
    for position in range(start, start + p["length"]):
        # In report mode the rule offers the blank; the offer stands for the tag table's
        # message on the same position (one fault, one message).
        rule(force, f"008/{position:02d} {p['label']}: blank (or fill).",
             f"A 008 AND 008/{position}=_|! F 008/{position}=_ 1 Undefined 008/{position} holds a code "
             f"{{1 008/{position} set to blank}}",
             f"008//{position}//1//%8 {position} 1  //0")

# 010 $a in the form of an LC control number (a defined prefix, the year and serial digits,
# twelve characters with the blanks): the special names each fault in its own words, so the
# rule has no message of its own; as a force it writes the number in that form.
rule(force, "010 LC control number: $a holds an LCCN in its structure (prefix, year, serial number).",
     "A 010/a F <10:010/a;LC>")
# A cancelled or invalid number in $z keeps the same structure (the older form ends in its
# blank), so it is read in the same form; the special gives each $z its own message.
rule(force, "010 LC control number: $z holds a cancelled or invalid LCCN in the same structure.",
     "A 010/z F <10:010/z;LC>")

# 020 ISBN and 022 ISSN (of a series): the number in $a passes its check digit; as a force
# the special writes the number in its standard form. $z (and the ISSN's $y) hold numbers
# known to be cancelled or wrong and are not checked.
for tag, what in (("020", "ISBN"), ("022", "ISSN")):
    assert "a" in fields[tag]["subfields"], tag
    rule(force, f"{tag} {label(tag)}: $a holds an {what} whose check digit is right.", f"A {tag}/a F <10:{tag}/a>")

# 008/11 z and 040 $f name each other: the other direction of the 008/11 rule above, numbered
# after the force rules so that every earlier rule keeps its number.
rule(test, "040 $f Subject heading or thesaurus conventions: given when 008/11 is z (other).",
     "A 040/f AND 008 T 008/11=z| 1 040 $f names the subject heading system, but 008/11 is not z (other)")
# 024 $2 is used only when the first indicator is 7 (source specified in $2): the other
# direction of the 024 rule above, a field at a time. An undefined indicator is named by the
# tag table alone.
others024 = "".join(sorted(c for c in fields["024"]["indicator1"]["codes"] if c != "7" and len(c) == 1))
assert others024 and "7" in fields["024"]["indicator1"]["codes"], others024
rule(test, "024 $2 Source of number or code: given only when the first indicator is 7 (source specified in $2).",
     f"A 024/2 AND 024:1={others024} T 024:1=7 1 024 $2 names the source, but the first indicator is not 7 (source specified in $2)")

# No force rule completes the coordinate pairs of 034 ($d/$e, $f/$g): the GNIS digest
# writes each coordinate in a 034 of its own, and the special, which reads one field at a
# time, would pair each with a copy of itself instead of joining them.

lines = ["; Source: MARC 21 Format for Authority Data (marc21/marc21-authority.json of the shared "
         "reference data); written by tools/gen_authvalid.py", "", "[TestRules]"]
lines += test + ["", "[ForceRules]"] + force + ["", "[OperatorCorrections]"] + corrections
lines += ["", "[InitialArticlesToTest]",
          "A=100/t,110/t,111/t,130/a/2,400/t,410/t,411/t,430/a/2,500/t,510/t,511/t,530/a/2", ""]
with open(OUT, "w", encoding="utf-8", newline="\r\n") as out:
    out.write("\n".join(lines))
print(f"{OUT}: {len(test) // 2} test rules, {len(force) // 2} force rules, {len(corrections)} corrections")
