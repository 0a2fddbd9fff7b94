#!/usr/bin/env python3
"""Writes the validator's MARC 21 tag tables into config/ from the public format data.

    python3 tools/gen_tag_tables.py [DATA_DIR] [CONFIG_DIR]

DATA_DIR defaults to ../shared/data beside the repository, CONFIG_DIR to the repository's config/.
Files written: master.cfg; amarc0xx.cfg ... amarc9xx.cfg, bmarc..., hmarc...;
amarcfix.cfg, bmarcfix.cfg, hmarcfix.cfg; authobs.cfg, bibobs.cfg; codes.cfg;
country.cfg; diacritics.cfg. The section "FixedFieldLengths" of bibsup.cfg is
replaced (the rest of that file stays as it is). Each file opens with a comment line
naming its source.

Table layout (as the validator reads it):
- master.cfg: "[<Kind> Fields]" lines "N=TTT R label" (R 1 repeatable, 0 not);
  "[Mandatory <Kind> Fields]" lines "N=TTT".
- per-hundred tables: sections TTTInd1 / TTTInd2 ("N=v label", "_" a blank) and TTT
  ("N=c RM label": code, blank, 1 repeatable or 0, M mandatory or blank).
- marcfix tables: "000Code", "007Code", "008Code" naming definition sections whose
  lines are "Name,ValueList,position,length,"; value lists "code=label".
"""
import csv
import itertools
import json
import os
import re
import sys
from shared_data import data_dir, read_tsv
import unicodedata

DATA = data_dir(sys.argv)
OUT = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "config")

KINDS = {"a": "Authority", "b": "Bibliographic", "h": "Holdings"}
# Subfields marked required, which the format data marks nowhere, with the reason written
# above the section.
REQUIRED_SUBFIELDS = {"a": {"670": ("a", "$a (citation) is required: a source data field names its source"),
                             "040": ("ac", "$a (original cataloging agency) and $c (transcribing agency) are "
                                     "mandatory in a national-level record")}}
# Fields mandatory in an authority record (001 control number, 008, 040; the 1XX is tested
# on its own). 003 and 005 are left out: the system that stores a record supplies them with
# the control number, and a record being made has none yet.
MANDATORY = {"a": ["001", "008", "040"], "b": ["008", "245"], "h": ["008"]}


def load(name):
    with open(os.path.join(DATA, "marc21", name), encoding="utf-8") as f:
        return json.load(f)


def tsv(path):
    return read_tsv(DATA, path)


def write(name, lines):
    with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def clean(label):
    # Labels go after "=" or between commas: no line breaks, no commas.
    return re.sub(r"\s+", " ", (label or "").replace(",", ";")).strip()


def key_code(code):
    return code.replace(" ", "_")


def expand(code):
    """Indicator and subfield keys: "1-9" and "a-z" stand for each character between."""
    m = re.fullmatch(r"(.)-(.)", code)
    if m and m.group(1) < m.group(2):
        return [chr(c) for c in range(ord(m.group(1)), ord(m.group(2)) + 1)]
    return [code]


def usable_code(code):
    # A code line must open with "_", "|", a letter or a digit (blank is written "_").
    return code != "" and (code[0] in " |" or code[0].isalnum()) and "=" not in code


def formats():
    """Tag -> field definition (label, repeatable, indicators, subfields) per format."""
    out = {}
    auth = load("marc21-authority.json")
    out["a"] = {t: f for t, f in auth["fields"].items()}
    for letter, name in (("b", "marc21_bibliographic_schema.json"), ("h", "marc21_holdings_schema.json")):
        fields = {}
        for tag, f in load(name)["fields"].items():
            if tag == "LDR":
                continue
            base = tag[:3]
            if base in fields:
                continue
            fields[base] = f
        out[letter] = fields
    return out


def indicator_codes(ind):
    if not ind:
        return [" "]
    codes = []
    for code in (ind.get("codes") or {}):
        for c in expand(code):
            if len(c) == 1 and c not in codes:
                codes.append(c)
    return codes or [" "]


def subfield_codes(subs):
    codes = []
    for code, s in (subs or {}).items():
        for c in expand(code):
            if len(c) == 1 and (c.islower() or c.isdigit()) and c not in [x for x, _, _ in codes]:
                codes.append((c, bool(s.get("repeatable")), clean(s.get("label"))))
    return codes


def alternate_graphic_lines(fields):
    """880 sections. The format gives 880 the indicators and subfields "of the associated
    field"; the validator checks an 880 against the field its $6 names, and these sections
    serve an 880 whose $6 names none: every indicator value and subfield code that any
    data field of the format allows, each subfield repeatable."""
    note = ("; 880: indicators and subfields are those of the field $6 links to; here the union "
            "of every data field's, all subfields repeatable, for an 880 whose $6 names no defined field")
    out = [note]
    for i in ("1", "2"):
        values = []
        for tag in sorted(fields):
            if tag < "010" or tag == "880":
                continue
            for c in indicator_codes(fields[tag].get("indicator" + i)):
                if c not in values:
                    values.append(c)
        values.sort(key=lambda c: (c != " ", c))
        out.append(f"[880Ind{i}]")
        out += [f"{n}={key_code(c)} {'Undefined' if c == ' ' else 'As in the associated field'}"
                for n, c in enumerate(values, 1)]
        out.append("")
    out.append("[880]")
    for n, (c, _, label) in enumerate(subfield_codes(fields["880"].get("subfields")), 1):
        out.append(f"{n}={c} 1  {label}")
    out.append("")
    return out


def master_and_hundreds(fmts):
    master = ["; Source: MARC 21 formats for authority, bibliographic and holdings data (marc21/marc21-authority.json, marc21_bibliographic_schema.json, marc21_holdings_schema.json; LC format pages of 2023)"]
    for letter in ("b", "a", "h"):
        kind = KINDS[letter]
        master.append(f"[{kind} Fields]")
        for n, tag in enumerate(sorted(fmts[letter]), 1):
            f = fmts[letter][tag]
            master.append(f"{n}={tag} {'1' if f.get('repeatable') else '0'} {clean(f.get('label'))}")
        master.append("")
        master.append(f"[Mandatory {kind} Fields]")
        for n, tag in enumerate(MANDATORY[letter], 1):
            master.append(f"{n}={tag}")
        master.append("")
    write("master.cfg", master)
    for letter in ("a", "b", "h"):
        for h in range(10):
            lines = [f"; Source: MARC 21 Format for {KINDS[letter]} Data, fields {h}XX (marc21/ format schemas, LC 2023): indicators and subfields"]
            for tag in sorted(t for t in fmts[letter] if t[0] == str(h)):
                f = fmts[letter][tag]
                if tag < "010":
                    continue
                if tag == "880":
                    lines += alternate_graphic_lines(fmts[letter])
                    continue
                for i in ("1", "2"):
                    lines.append(f"[{tag}Ind{i}]")
                    ind = f.get("indicator" + i)
                    for n, c in enumerate(indicator_codes(ind), 1):
                        label = clean((ind or {}).get("codes", {}).get(c, "")) or "Undefined"
                        lines.append(f"{n}={key_code(c)} {label}")
                    lines.append("")
                required = REQUIRED_SUBFIELDS.get(letter, {}).get(tag, ("", ""))
                if required[0]:
                    lines.append(f"; {tag}: {required[1]}")
                lines.append(f"[{tag}]")
                for n, (c, rep, label) in enumerate(subfield_codes(f.get("subfields")), 1):
                    lines.append(f"{n}={c} {'1' if rep else '0'}{'M' if c in required[0] else ' '} {label}")
                lines.append("")
            write(f"{letter}marc{h}xx.cfg", lines)


def positions_of(field):
    """[(start, length, label, codes)] of an Avram fixed-field definition."""
    out = []
    for p in (field.get("positions") or {}).values():
        start, end = p["start"], p["end"]
        # LC's pages of the 008 name beside an element the 006 position that holds it too
        # ("Illustrations (006/01-04)"): the 008 element is named for itself.
        label = re.sub(r"\s*\(006/[0-9-]+\)$", "", clean(p.get("label")))
        out.append((start, end - start + 1, label, p.get("codes") or {}))
    return sorted(out)


def undefined_run(length, codes):
    """Whether a position of several characters is an undefined run: its only codes are
    the blank and the fill character, each as wide as the run."""
    return length > 1 and codes and all(c.strip() == "" or c.strip("|") == "" for c in codes)


def split_undefined_runs(positions):
    """MARC 21 lets each character of an undefined run hold a blank or (where the run
    takes it) the fill character on its own (a run " |||" is valid), so a run is tested
    position by position; the comment line written before the first of them says so."""
    out = []
    for start, length, label, codes in positions:
        if not undefined_run(length, codes):
            out.append((start, length, label, codes, None))
            continue
        single = {}
        for c, meaning in codes.items():
            single[" " if c.strip() == "" else "|"] = meaning
        takes = "blank or fill" if "|" in single else "blank"
        note = (f"; {start:02d}-{start + length - 1:02d} {label}: each position on its own ({takes}), "
                "where the source gives the run as one value")
        for k in range(length):
            out.append((start + k, 1, label, single, note if k == 0 else None))
    return out


def definition_lines(prefix, positions, special):
    """Definition section lines and the value-list sections they name."""
    lines, lists = [], []
    for start, length, label, codes, note in split_undefined_runs(positions):
        if note:
            lines.append(note)
        name = label[:1].upper() + label[1:] if label else f"Position {start}"
        if not (name[0].isalnum() and (name[0].isupper() or name[0].isdigit())):
            name = "P" + name
        listname = special.get(start)
        if listname is None:
            # A blank (or a fill character) stands for a run as wide as the position.
            good = [(" " * length if c.strip() == "" else "|" * length if c == "|" else c, c)
                    for c in codes if usable_code(c) and len(c) <= length]
            if good:
                listname = f"{prefix}/{start:02d}"
                body = [f"[{listname}]"]
                for c, original in good:
                    body.append(f"{key_code(c)}={clean(codes[original]) or 'code'}")
                lists.append(body)
            else:
                listname = "<<<TEXT>>>"
        lines.append(f"{name},{listname},{start},{length},")
    return lines, lists


def fixed_tables(fmts):
    bib = load("marc21_bibliographic_schema.json")["fields"]
    auth = load("marc21-authority.json")
    hold = load("marc21_holdings_schema.json")["fields"]
    lengths = ["[FixedFieldLengths]"]

    def leader_section(positions, prefix):
        return definition_lines(prefix, positions, {})

    # Bibliographic.
    out = ["; Source: MARC 21 Format for Bibliographic Data, Leader, 007 and 008 (marc21/marc21_bibliographic_schema.json, LC 2023)"]
    out += ["[000Code]", "0=Leader of bibliographic records,Leader", ""]
    lead, lists = leader_section(positions_of(bib["LDR"]), "LDR")
    out += ["[Leader]"] + lead + [""]
    out.append("[007Code]")
    cats = sorted(t for t in bib if t.startswith("007") and len(t) == 4)
    for t in cats:
        out.append(f"{t[3]}={clean(bib[t].get('label'))},007{t[3]}")
    out.append("")
    for t in cats:
        pos = positions_of(bib[t])
        d, l = definition_lines(f"007{t[3]}", pos, {})
        out += [f"[007{t[3]}]"] + d + [""]
        lists += l
        top = max(s + n for s, n, _, _ in pos)
        lengths.append(f"007{t[3]}={min(top, 2)},{top}")
    kinds = [("008a", "All materials", "BDFMPSU"), ("008b", "Books", "Books"), ("008c", "Computer files", "Computer files"),
             ("008p", "Maps", "Maps"), ("008m", "Music", "Music"), ("008s", "Continuing resources", "Serials"),
             ("008v", "Visual materials", "Visual materials"), ("008x", "Mixed materials", "Mixed materials")]
    out.append("[008Code]")
    for n, (_, label, section) in enumerate(kinds, 1):
        out.append(f"{n}={label},{section}")
    out.append("")
    special = {15: "Country", 35: "Language", 7: "<<<TEXT>>>", 11: "<<<TEXT>>>", 0: "<<<TEXT>>>"}
    for key, _, section in kinds:
        d, l = definition_lines(f"008{key[3]}", positions_of(bib[key]), special if key == "008a" else {})
        out += [f"[{section}]"] + d + [""]
        lists += l
    for body in lists:
        out += body + [""]
    write("bmarcfix.cfg", out)
    lengths.append("008B=40")

    # Authority.
    out = ["; Source: MARC 21 Format for Authority Data, Leader and 008 (marc21/marc21-authority.json: LC 2023 Leader, FOLIO 008 positions)"]
    out += ["[000Code]", "0=Leader of authority records,Leader", ""]
    lead, lists = leader_section([(p["start"], p["length"], clean(p["label"]), p["codes"]) for p in auth["leader"]], "LDR")
    out += ["[Leader]"] + lead + [""]
    out += ["[008Code]", "1=Authority,Authority", ""]
    d, l = definition_lines("008", [(p["start"], p["length"], clean(p["label"]), p["codes"]) for p in auth["field008"]],
                           {0: "<<<TEXT>>>"})
    out += ["[Authority]"] + d + [""]
    for body in lists + l:
        out += body + [""]
    write("amarcfix.cfg", out)
    lengths.append("008A=40")

    # Holdings (Leader only; the holdings tables come to the validator through its cache).
    out = ["; Source: MARC 21 Format for Holdings Data, Leader (marc21/marc21_holdings_schema.json, LC 2023)"]
    out += ["[000Code]", "0=Leader of holdings records,Leader", ""]
    lead, lists = leader_section(positions_of(hold["LDR"]), "LDR")
    out += ["[Leader]"] + lead + [""]
    for body in lists:
        out += body + [""]
    write("hmarcfix.cfg", out)
    lengths.append("008H=32")

    # bibsup.cfg: replace only the FixedFieldLengths section.
    path = os.path.join(OUT, "bibsup.cfg")
    with open(path, encoding="utf-8") as f:
        text = f.read().split("\n")
    kept, skip = [], False
    for line in text:
        if line.startswith("["):
            skip = line.strip().lower() == "[fixedfieldlengths]"
        if not skip:
            kept.append(line)
    while kept and kept[-1] == "":
        kept.pop()
    write("bibsup.cfg", kept + [""] + lengths)


def obsolete_files(fmts):
    langs = tsv("codelists/languages.tsv")
    countries = tsv("codelists/countries.tsv")
    schema = load("marc-schema.json")["fields"]
    bib = ["; Source: obsolete subfields of the MARC 21 bibliographic format (marc21/marc-schema.json, historical-subfields; Debian libmarc-schema-perl 0.14), discontinued country and language codes (codelists/countries.tsv, languages.tsv)"]
    bib.append("[Subfields]")
    for tag in sorted(schema):
        hist = schema[tag].get("historical-subfields") or {}
        current = {c for c, _, _ in subfield_codes(fmts["b"].get(tag, {}).get("subfields"))}
        codes = [c for c in hist if len(c) == 1 and c not in current]
        if tag not in fmts["b"]:
            continue
        for n in range(0, len(codes), 3):
            group = codes[n:n + 3]
            group += [group[-1]] * (3 - len(group))
            key = tag if n == 0 else f"{tag}{n // 3}"
            bib.append(f"{key}={''.join(group)} BDFMPSU 0000")
    bib += ["", "[CountryObsolete]"]
    current_countries = {r["code"] for r in countries if r["obsolete"] == "0"}
    n = 0
    for r in countries:
        if r["obsolete"] == "1" and r["code"] not in current_countries:
            n += 1
            bib.append(f"{n}={r['code']} {clean(r['name'])}")
    bib += ["", "[LanguageObsolete]"]
    n = 0
    for r in langs:
        if r["obsolete"] == "1":
            n += 1
            bib.append(f"{n}={r['code']} {clean(r['name'])}")
    write("bibobs.cfg", bib)
    # Subfields the 2015 authority tag list still has and the 2023 format no longer does.
    auth = ["; Source: MARC 21 authority subfields dropped between the 2015 tag list (marc21/evergreen-authority-tags.json) and the 2023 format (marc21/marc21-authority.json)"]
    auth.append("[Subfields]")
    old = load("evergreen-authority-tags.json")["fields"]
    for tag in sorted(old):
        if tag not in fmts["a"]:
            continue
        current = {c for c, _, _ in subfield_codes(fmts["a"][tag].get("subfields"))}
        codes = [c for c in (old[tag].get("subfields") or {}) if len(c) == 1 and c not in current
                 and (c.islower() or c.isdigit())]
        for n in range(0, len(codes), 3):
            group = codes[n:n + 3]
            group += [group[-1]] * (3 - len(group))
            key = tag if n == 0 else f"{tag}{n // 3}"
            auth.append(f"{key}={''.join(group)} A 0000")
    write("authobs.cfg", auth)


NAME_TAGS = {"00": ["100", "400", "500", "700"], "10": ["110", "410", "510", "710"], "11": ["111", "411", "511", "711"]}
REFERENCE_TAGS = ["400", "410", "411", "430", "447", "448", "450", "451", "455", "462", "480", "481", "482", "485",
                  "500", "510", "511", "530", "547", "548", "550", "551", "555", "562", "580", "581", "582", "585"]
# The attribute fields whose $2 names a thesaurus of the subject and term source lists (375
# names its gender list, 377 a language code list, 336 and 348 RDA lists: none of these here).
ATTRIBUTE_TAGS = ["368", "370", "372", "373", "374", "376", "380", "381", "385", "386", "388"]
LINK_TAGS = ["700", "710", "711", "730", "747", "748", "750", "751", "755", "762", "780", "781", "782", "785", "788"]
# The codes of the authority format's control subfield $w, by byte position.
W4XX = {"0": "abdfghinrt", "1": "abcdefgn", "2": "aeno", "3": "abcdn"}
W7XX = "abcn"
# Articles the checks themselves name beside those of the code list (word, language codes).
ARTICLES_NAMED = [("die", "ger"), ("as", "por"), ("o", "por"), ("al", "ara")]
# Indefinite articles that are also the numeral one: their value carries "*".
NUMERAL_ARTICLES = {"a", "an", "ein", "eine", "einem", "einen", "einer", "eines", "en", "um", "uma", "un",
                    "una", "une", "uno"}


def norm_v(text):
    """The local matching form: upper case, diacritics dropped, punctuation as blanks."""
    text = unicodedata.normalize("NFD", text)
    text = "".join(c for c in text if not unicodedata.combining(c)).upper()
    text = re.sub(r"[^0-9A-Z ]", " ", text)
    return re.sub(r" +", " ", text).strip()


def lookup_form(term):
    return norm_v(term).lower().replace(" ", "_")


def codes_cfg():
    items = ["A040/b", "A040/e", "A041/a", "A043/a", "A100/4", "A110/4", "A111/4", "A400/4", "A410/4",
             "A411/4", "A500/4", "A510/4", "A511/4", "A700/4", "A710/4", "A711/4",
             "B040/b", "B041/a", "B043/a", "B100/4", "B110/4", "B111/4", "B700/4", "B710/4", "B711/4"]
    items += ["A044/a", "A047/a", "A048/a", "A048/b", "A024/2", "A048/2", "A382/2", "A042/a"]
    items += [f"A{t}/e" for t in NAME_TAGS["00"] + NAME_TAGS["10"]] + [f"A{t}/j" for t in NAME_TAGS["11"]]
    items += ["A500/i", "A510/i", "A511/i", "A530/i", "A551/i"]
    items += [f"A{t}/w" for t in REFERENCE_TAGS + LINK_TAGS] + [f"A{t}/2" for t in LINK_TAGS]
    items += [f"A{t}/2" for t in ATTRIBUTE_TAGS]
    items += ["A043/c"]
    # $4 holds a relator code or a URI wherever the authority format defines it.
    relationship_tags = sorted(t for t, f in load("marc21-authority.json")["fields"].items()
                               if "4" in (f.get("subfields") or {}))
    items += [f"A{t}/4" for t in relationship_tags if f"A{t}/4" not in items]
    coded = {}

    def allow(value, entry):
        key = value.replace(" ", "_")
        coded.setdefault(key.lower(), [key, []])
        if entry not in coded[key.lower()][1]:
            coded[key.lower()][1].append(entry)

    relators = tsv("codelists/relators.tsv")
    for r in relators:
        for t in NAME_TAGS["00"] + NAME_TAGS["10"] + NAME_TAGS["11"] + relationship_tags:
            allow(r["code"], f"A{t}/4")
        for t in NAME_TAGS["00"] + NAME_TAGS["10"]:
            allow(r["term"].lower(), f"A{t}/e")
        for t in NAME_TAGS["11"]:
            allow(r["term"].lower(), f"A{t}/j")
    designators = {}
    for r in tsv("vocabularies/rda-relationship-designators.tsv"):
        for term, uri in ((r["designator"], r["registry_uri"]), (r["reciprocal"], r["reciprocal_uri"])):
            term = term.strip()
            if term and r["deprecated"] != "1":
                designators.setdefault(term, uri)
    # LC/NACO records write some designators in a form of their own; each stands for the
    # registry's term and is accepted where that term is.
    lc_written = {"product of a split": "product of split"}
    for written, term in lc_written.items():
        if term in designators:
            designators.setdefault(written, designators[term])
    for term in designators:
        for t in ("500", "510", "511", "530", "551"):
            allow(term, f"A{t}/i")
    for r in tsv("codelists/description-conventions.tsv"):
        allow(r["code"], "A040/e")
    for r in tsv("codelists/identifier-sources.tsv"):
        allow(r["code"], "A024/2")
    # The authority format names the same list for 042 as the bibliographic one: the MARC
    # Authentication Action Code List, which the bibliographic schema carries.
    for code in load("marc-schema.json")["fields"]["042"]["subfields"]["a"]["codelist"]["codes"]:
        allow(code, "A042/a")
    for r in tsv("codelists/music-code-schemes.tsv"):
        allow(r["code"], "A048/2")
        allow(r["code"], "A382/2")
    heading_sources = [r["code"] for r in tsv("codelists/name-title-schemes.tsv")]
    heading_sources += [r["code"] for r in tsv("codelists/subject-schemes.tsv")]
    heading_sources += [r["code"] for r in tsv("codelists/genre-form-schemes.tsv")]
    heading_sources += [r["code"] for r in tsv("codelists/subject-sources.tsv")]
    for code in heading_sources:
        for t in LINK_TAGS + ATTRIBUTE_TAGS:
            allow(code, f"A{t}/2")
    # 043 $c takes a country code of ISO 3166-1 or a subdivision code of ISO 3166-2, which
    # opens with its country's code ("us-md"): the list holds the country codes, and the
    # check looks up a code's country part.
    for r in tsv("codelists/iso3166.tsv"):
        allow(r["alpha_2"].lower(), "A043/c")
    for r in tsv("codelists/instruments-048.tsv"):
        allow(r["code"][:2], "A048/a")
        allow(r["code"][:2], "A048/b")
    # Every $w the control-subfield test lets pass, as written (shorter forms included).
    forms = [""]
    for position in "0123":
        forms = [f + c for f in forms for c in W4XX[position]]
        for w in forms:
            for t in REFERENCE_TAGS:
                allow(w, f"A{t}/w")
    for w in W7XX:
        for t in LINK_TAGS:
            allow(w, f"A{t}/w")

    lines = ["; Source: coded subfields of the MARC 21 authority and bibliographic formats; codes from codelists/relators.tsv, "
             "vocabularies/rda-relationship-designators.tsv, codelists/description-conventions.tsv, identifier-sources.tsv, "
             "music-code-schemes.tsv, the authentication codes of marc21/marc-schema.json (042), name-title-schemes.tsv, subject-schemes.tsv, genre-form-schemes.tsv, subject-sources.tsv, "
             "instruments-048.tsv, iso3166.tsv, languages.tsv, initial-articles.tsv; $w codes of the authority format",
             "[CodedSubfields]"]
    lines += [f"{n}={item}" for n, item in enumerate(items, 1)]
    lines.append("[CodesForCodedSubfields]")
    lines += [f"{key}={' '.join(entries)}" for key, entries in sorted(coded.values(), key=lambda kv: kv[0].lower())]
    lines.append("[MarcRelatorCodesToURIs]")
    lines += [f"{r['code']}=http://id.loc.gov/vocabulary/relators/{r['code']}" for r in relators]
    lines.append("[MarcRelatorTermsToCodes]")
    lines += [f"{lookup_form(r['term'])}={r['code']}" for r in relators]
    relator_terms = {lookup_form(r["term"]) for r in relators}
    lines.append("[MarcRelatorTermsToRdaRelatorTerms]")
    seen = set()
    for term in sorted(designators):
        key = lookup_form(term)
        if key not in relator_terms and key not in seen:
            seen.add(key)
            lines.append(f"{key}={term}")
    lines.append("[RdaRelatorTermsToURIs]")
    lines += [f"{term}={uri}" for term, uri in sorted(designators.items()) if uri]
    # LC control number prefixes of authority records (LC's LCCN structure: n names, nb, no,
    # nr, ns names contributed through other agencies, sh, sj, sp subject headings, gf genre
    # and form terms, dg demographic groups, mp medium of performance terms). A prefix is
    # keyed as the 010 writes it, blanks as "B": three characters in the older form of the
    # number (eight digits), two in the current one (ten digits); "A" for authority records.
    lines.append("[LccnPrefix]")
    for prefix in ("n", "nb", "no", "nr", "ns", "sh", "sj", "sp", "gf", "dg", "mp"):
        for width in (3, 2):
            lines.append(f"{prefix.ljust(width).replace(' ', 'B')}A=authority")
    lines.append("[Authority4xxW]")
    lines += [f"{k}={v}" for k, v in W4XX.items()]
    lines.append("[Authority7xxW]")
    lines.append(f"0={W7XX}")
    lines.append("[LanguagesByName]")
    names = {}
    for r in tsv("codelists/languages.tsv"):
        if r["obsolete"] != "1" and r["name"]:
            names.setdefault(norm_v(r["name"]), r["code"])
    lines += [f"{name}={code}" for name, code in sorted(names.items())]
    lines.append("[InitialArticles]")
    articles = {}
    with open(os.path.join(DATA, "codelists/initial-articles.tsv"), encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if not line.startswith("#")]
    for row in rows[1:]:
        if len(row) >= 3 and row[0] == "article":
            for language in row[2].split():
                articles[f"{norm_v(row[1])}_{language.upper()}"] = "I*" if row[1] in NUMERAL_ARTICLES else "D"
    for word, language in ARTICLES_NAMED:
        articles.setdefault(f"{norm_v(word)}_{language.upper()}", "D")
    lines += [f"{key}={value}" for key, value in sorted(articles.items())]
    write("codes.cfg", lines)


def country_cfg():
    rows = tsv("codelists/countries.tsv")
    current = {}
    for r in rows:
        if r["obsolete"] == "0":
            current.setdefault(r["code"], r["name"])
    lines = ["; Source: MARC code list for countries (codelists/countries.tsv, current codes)", "[Country]"]
    lines += [f"{code}={clean(name)}" for code, name in current.items()]
    write("country.cfg", lines)


# MARC-8 holds the horned o and u as letters of their own (&HAC, &HAD): a mark over one stands
# on that letter, not on the horn.
HORNED = {"o\u031b": "\u01a1", "u\u031b": "\u01b0"}


def is_latin_letter(c):
    return c.isalpha() and unicodedata.name(c, "").startswith("LATIN")


def romanization_bases(bases, combinations):
    """Adds the Latin letters that carry each combining mark in the ALA-LC romanization
    data (tables, the data their hooks read, the sample conversions): romanized headings
    and citations write such letters (u with superior dot, s with grave, the macron over
    ae and the horned u of Thai, the ligature halves over z and h) that no precomposed
    character has. A base is any Latin letter, lower-cased. Two or more marks on one base
    (o with right hook and macron) are gathered in `combinations`, keyed by the marks in
    their canonical order, with the letters that carry them."""
    root = os.path.join(DATA, "romanization")
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".yml", ".tsv", ".csv")):
                continue
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            text = re.sub(r"\\u([0-9a-fA-F]{4})", lambda m: chr(int(m.group(1), 16)), text)
            text = unicodedata.normalize("NFD", text)
            for pair, letter in HORNED.items():
                text = text.replace(pair, letter).replace(pair.upper(), letter.upper())
            base, run = None, []

            def close():
                if base is not None and len(run) >= 2:
                    combinations.setdefault(tuple(run), set()).add(base)

            for c in text:
                if unicodedata.combining(c):
                    if base is not None:
                        bases.setdefault(ord(c), set()).add(base)
                        run.append(ord(c))
                else:
                    close()
                    base, run = (c.lower() if is_latin_letter(c) else None), []
            close()


def diacritics_cfg():
    rows = [r for r in tsv("marc8/marc8-codes.tsv") if r["combining"] == "1" and r["table"] == "1"]
    bases = {}
    for cp in range(0x00C0, 0x2000):
        d = unicodedata.decomposition(chr(cp))
        if not d or d.startswith("<"):
            continue
        parts = d.split()
        if len(parts) == 2:
            base, mark = int(parts[0], 16), int(parts[1], 16)
            if base < 0x80 and chr(base).isalpha():
                bases.setdefault(mark, set()).add(chr(base).lower())
    combinations = {}
    romanization_bases(bases, combinations)
    halves = {"EB": ("FE20", "FE21"), "EC": ("FE21", None), "FA": ("FE22", "FE23"), "FB": ("FE23", None)}
    # The letters a double mark spans in the romanization data, written with its halves or as
    # the one double mark (U+0361 ligature, U+0360 double tilde).
    spans = {"EB": (0xFE20, 0xFE21, 0x0361), "EC": (0xFE20, 0xFE21, 0x0361),
             "FA": (0xFE22, 0xFE23, 0x0360), "FB": (0xFE22, 0xFE23, 0x0360)}
    lines = ["# Source: combining marks of the MARC-8 Extended Latin (ANSEL) code table (marc8/marc8-codes.tsv, LC code tables) and the Latin letters that carry them in Unicode's precomposed characters and in the ALA-LC romanization data (romanization/: tables, hook data, samples), with the combinations of marks that data writes on one letter",
             "[Single marks]"]
    names, single = {}, set()
    for r in rows:
        name = clean(r["name"].split("/")[0].split(",")[0]).lower()
        m8 = r["marc8_hex"]
        if m8 in halves:
            first, second = halves[m8]
            cp = f"&H{first}" + (f"/&H{second}" if second else "")
            spanned = set("aeiouints")
            for mark in spans[m8]:
                spanned |= bases.get(mark, set())
            base_text = " ".join(sorted(spanned))
        else:
            ucs = int(r["ucs_hex"], 16)
            cp = f"&H{ucs:04X}"
            base_text = " ".join(sorted(bases.get(ucs, []))) or "a e i o u"
            names[ucs] = name
            single.add(ucs)
        lines.append(f"{name}\t&H{m8}\t{cp}\t{base_text}")
    lines.append("[Double marks: combinations of marks on one letter]")
    # A record may hold the marks in any order canonically equivalent to the data's (marks of
    # different combining classes in either order): each such order is a line.
    orders = {}
    for marks, letters in combinations.items():
        if not all(mark in single for mark in marks):
            continue
        for order in itertools.permutations(marks):
            if unicodedata.normalize("NFD", "a" + "".join(map(chr, order))) == "a" + "".join(map(chr, marks)):
                orders.setdefault(order, set()).update(letters)
    for marks in sorted(orders):
        name = " and ".join(names[mark] for mark in marks)
        points = "/".join(f"&H{mark:04X}" for mark in marks)
        lines.append(f"{name}\t&H00\t{points}\t{' '.join(sorted(orders[marks]))}")
    write("diacritics.cfg", lines)


def main():
    fmts = formats()
    master_and_hundreds(fmts)
    fixed_tables(fmts)
    obsolete_files(fmts)
    codes_cfg()
    country_cfg()
    diacritics_cfg()


if __name__ == "__main__":
    main()
