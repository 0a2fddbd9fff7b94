#!/usr/bin/env python3
"""Writes the configuration lists of the editor into config/ from the public code lists.

    python3 tools/gen_config_lists.py [DATA_DIR] [CONFIG_DIR]

DATA_DIR defaults to ../shared/data beside the repository, CONFIG_DIR to the repository's config/.
Files written: lang.cfg, gacs.2.cfg, RdaRelationships.cfg, RdaCodes.cfg,
MusicMedium.Lcmpt.txt. Each opens with a comment line naming its source.
"""
import csv
import os
import sys
from shared_data import data_dir, read_tsv
import unicodedata
import xml.etree.ElementTree as ET

DATA = data_dir(sys.argv)
OUT = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "config")


def tsv(path):
    return read_tsv(DATA, path)


def write(name, lines):
    with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def comparison_form(text):
    """The program's local matching form of a plain name: upper case, no diacritics,
    apostrophes, brackets and the middle dot dropped, "#", "&" and "+" kept, other
    punctuation as blanks, blanks collapsed (keys of [GACsByCountry] use it with
    blanks as "_")."""
    decomposed = unicodedata.normalize("NFD", text)
    plain = "".join(c for c in decomposed if not unicodedata.combining(c))
    out = []
    for c in plain.upper():
        if c in "'[]\u00b7\u02b9\u02ba":
            continue
        out.append(c if c.isalnum() or c in "#&+" else " ")
    return " ".join("".join(out).split())


LANGUAGE_REPLACEMENTS = {
    "ajm": "lad", "cam": "khm", "esk": "iku ipk ypk", "esp": "epo", "eth": "gez", "far": "fao",
    "fri": "fry", "gae": "gla", "gag": "glg", "gal": "orm", "gua": "grn", "int": "ina", "iri": "gle",
    "kus": "kos", "lan": "oci", "lap": "smi", "max": "glv", "mla": "mlg", "mol": "rum", "sao": "smo",
    "scc": "srp", "scr": "hrv", "sho": "sna", "snh": "sin", "sso": "sot", "swz": "ssw", "tag": "tgl",
    "taj": "tgk", "tar": "tat", "tru": "chk", "tsw": "tsn",
}


def lang_cfg():
    lines = ["# Source: MARC code list for languages (codelists/languages.tsv, current codes; each discontinued code with its replacements) and "
             "ISO 639-3 (codelists/iso639-3.tsv, from Debian iso-codes)", "[Language]"]
    for r in tsv("codelists/languages.tsv"):
        if r["obsolete"] == "0" and len(r["code"]) == 3:
            lines.append(f"{r['code']}={r['name']}")
    # A discontinued code and the code or codes that took its place, as the MARC Code List
    # for Languages gives them under each discontinued code ("see ...").
    lines.append("[LanguageObsolete]")
    obsolete = {r["code"] for r in tsv("codelists/languages.tsv") if r["obsolete"] == "1"}
    current = {r["code"] for r in tsv("codelists/languages.tsv") if r["obsolete"] == "0"}
    assert obsolete == set(LANGUAGE_REPLACEMENTS), obsolete ^ set(LANGUAGE_REPLACEMENTS)
    for code in sorted(LANGUAGE_REPLACEMENTS):
        assert all(c in current for c in LANGUAGE_REPLACEMENTS[code].split()), code
        lines.append(f"{code}={LANGUAGE_REPLACEMENTS[code]}")
    lines.append("[LanguageIso639]")
    for r in tsv("codelists/iso639-3.tsv"):
        if len(r["code"]) == 3:
            lines.append(f"{r['code']}={r['name']}")
    write("lang.cfg", lines)


def gacs_cfg():
    lines = ["# Source: MARC code list for geographic areas (codelists/gacs.tsv, current codes; "
             "used-for names from codelists/gacs.xml)", "[GACs]"]
    by_country = {}
    current = {}
    for r in tsv("codelists/gacs.tsv"):
        if r["obsolete"] != "0":
            continue
        code = (r["code"] + "-------")[:7] if len(r["code"]) < 7 else r["code"]
        key = code.replace("-", "H")
        lines.append(f"{key}={r['name']}")
        current.setdefault(r["code"], code)
        by_country.setdefault(comparison_form(r["name"]), code)
    root = ET.parse(os.path.join(DATA, "codelists/gacs.xml")).getroot()
    ns = {"c": root.tag.split("}")[0].strip("{")} if root.tag.startswith("{") else {}
    prefix = "c:" if ns else ""
    for gac in root.iter(("{%s}gac" % ns["c"]) if ns else "gac"):
        code_el = gac.find(prefix + "code", ns)
        if code_el is None or code_el.text is None or code_el.text.strip() not in current:
            continue
        code = current[code_el.text.strip()]
        for uf in gac.findall(prefix + "uf", ns):
            for name in uf.findall(prefix + "name", ns):
                if name.text:
                    by_country.setdefault(comparison_form(name.text), code)
    lines.append("")
    lines.append("[GACsByCountry]")
    for form in sorted(by_country):
        if form:
            lines.append(f"{form.replace(' ', '_')}={by_country[form]}")
    lines.append("")
    lines += places_and_lccns()
    write("gacs.2.cfg", lines)


def places_and_lccns():
    """[PlacesAndLCCNs]: every geographic heading (151) that real LC MARCXML records pair
    with their LCCN (010 $a): key = its matching form with "_" for blanks, "_" and NAF (an
    "n" LCCN) or LCSH (an "sh" LCCN); value = heading//151//LCCN."""
    files = []
    for folder in ("records/authority", "web/lc/marcxml"):
        for root, _dirs, names in os.walk(os.path.join(DATA, folder)):
            files += [os.path.join(root, n) for n in sorted(names) if n.endswith(".xml")]
    places = {}
    for path in sorted(files):
        try:
            tree = ET.parse(path)
        except ET.ParseError:
            continue
        for record in tree.iter():
            if not record.tag.endswith("record"):
                continue
            lccn = heading = None
            for field in record:
                if not field.tag.endswith("datafield"):
                    continue
                subs = [(sf.get("code"), (sf.text or "").strip()) for sf in field if sf.tag.endswith("subfield")]
                if field.get("tag") == "010":
                    lccn = next((t.replace(" ", "") for c, t in subs if c == "a" and t), None)
                elif field.get("tag") == "151":
                    parts = []
                    for c, t in subs:
                        if c in "vxyz" and parts:
                            parts.append("--" + t)
                        elif parts:
                            parts.append(" " + t)
                        else:
                            parts.append(t)
                    heading = "".join(parts)
            if not lccn or not heading or "--" in heading:  # a subdivided heading is no place
                continue
            vocabulary = "NAF" if lccn.startswith("n") else "LCSH" if lccn.startswith("sh") else None
            if vocabulary:
                key = comparison_form(heading).replace(" ", "_") + "_" + vocabulary
                places.setdefault(key, heading.replace("&", "&amp;") + "//151//" + lccn)
    return ["# Places with their LCCNs: the 151 and 010 of the real LC records of "
            "records/authority/ and web/lc/marcxml/", "[PlacesAndLCCNs]"] + [f"{k}={v}" for k, v in sorted(places.items())]


def relationships_cfg():
    rows = tsv("vocabularies/rda-relationship-designators.tsv")
    titles = {
        "I": "Appendix I: relationships between WEMI and agents",
        "J": "Appendix J: relationships between WEM and items",
        "K": "Appendix K: relationships between agents",
        "L": "Appendix L: relationships between concepts, etc.",
        "M": "Appendix M: subject relationships",
    }
    lines = ["# Source: RDA Registry release 2.7.3 relationship designators "
             "(vocabularies/rda-relationship-designators.tsv)"]
    for letter in "IJKLM":
        lines.append("")
        lines.append("# " + titles[letter])
        seen = set()
        for r in rows:
            if r["appendix"] != letter:
                continue
            # The original appendix I lists the designators from resource to agent only.
            if letter == "I" and r["direction"] != "resource-to-agent":
                continue
            line = r["designator"] + ("/" + r["reciprocal"] if r["reciprocal"] else "")
            if line not in seen:
                seen.add(line)
                lines.append(line)
    write("RdaRelationships.cfg", lines)


def rda_codes_cfg():
    """[Field336], [Field337] and [Field338]: "term/code" under keys 1, 2, ... The carriers
    go by media type, the media type's "other" carrier last, so that the validator gives
    each "other" line the media type of the carriers above it."""
    lines = ["; Source: RDA content, media and carrier types (codelists/rda-content-types.tsv, "
             "rda-media-types.tsv, rda-carrier-types.tsv)"]
    for tag, rows in (("336", tsv("codelists/rda-content-types.tsv")),
                      ("337", tsv("codelists/rda-media-types.tsv"))):
        lines.append(f"[Field{tag}]")
        lines += [f"{n}={r['term']}/{r['code']}" for n, r in enumerate(rows, 1)]
    groups = {}
    for r in tsv("codelists/rda-carrier-types.tsv"):
        groups.setdefault(r["media_type"], []).append(r)
    lines.append("[Field338]")
    n = 0
    for media in groups:
        rows = sorted(groups[media], key=lambda r: (r["term"] == "other", r["term"]))
        for r in rows:
            n += 1
            lines.append(f"{n}={r['term']}/{r['code']}")
    write("RdaCodes.cfg", lines)


def music_medium():
    """Key: the comparison form of a label or variant, blanks as "_"; value: the label.
    Ensembles stand in both sections: the medium lists offer them with the instruments."""
    rows = tsv("vocabularies/lcmpt.tsv")
    by_id = {r["id"]: r for r in rows}

    def top(r, depth=0):
        if not r["broader_ids"] or depth > 30:
            return r["label"]
        first = r["broader_ids"].split("|")[0]
        return top(by_id[first], depth + 1) if first in by_id else r["label"]

    instruments, ensembles = {}, {}
    # Labels first, so that a variant never displaces a label with the same key.
    for pass_variants in (False, True):
        for r in sorted(rows, key=lambda r: r["label"]):
            kind = top(r)
            if kind not in ("performer", "ensemble"):
                continue
            names = [v for v in r["variants"].split("|") if v] if pass_variants else [r["label"]]
            for name in names:
                key = comparison_form(name).replace(" ", "_")
                if not key:
                    continue
                instruments.setdefault(key, r["label"])
                if kind == "ensemble":
                    ensembles.setdefault(key, r["label"])
    lines = ["# Source: LC Medium of Performance Thesaurus for Music, labels and variants "
             "(vocabularies/lcmpt.tsv); key: comparison form, value: label", "[Instruments]"]
    lines += [f"{k}={v}" for k, v in sorted(instruments.items())]
    lines += ["", "[Ensembles]"] + [f"{k}={v}" for k, v in sorted(ensembles.items())]
    write("MusicMedium.Lcmpt.txt", lines)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    lang_cfg()
    gacs_cfg()
    relationships_cfg()
    rda_codes_cfg()
    music_medium()
