#!/usr/bin/env python3
"""Writes validation/format_coverage.tsv: what the validator checks of the MARC 21 authority
format, one row per Leader position, 008 position, field, indicator and subfield of the
format definition (marc21/marc21-authority.json of the shared reference data).

Columns: element, label, then one column per kind of check the format implies:
  values    the defined values (codes of a position, indicator values, the subfield codes
            a field defines, the form of a free position)
  repeat    repeatability (a field, a subfield)
  depends   a value that depends on something else (the heading's tag, 008/09, 008/10,
            040 $e, another field's presence)
  codes     the code list or source list a subfield names
  order     the order of subfields
  pairing   elements that go together (663/664/665 with the tracings, 010 with 001,
            start before end)
Each cell names what covers it: "rule N" (a rule of config/authvalid.cfg), "check NAME"
(a coded check of the validator, with the table it reads in parentheses), several joined
by "; ", or a reason why none is needed, opening "no rule of the format".

Mechanical cells: the defined values and repeatability the tag tables of config/ hold
exactly as the format defines them (a difference leaves the cell empty, which the table's
test refuses), the undefined 008 positions' force rules, the coded subfields of
"codes.cfg", the subfield orders of "authsup.cfg". Every other cell comes from the hand-judged
file validation/format_coverage_judged.tsv (element, column, cell, and for a covered cell the
record edit and message fragment the test applies); a cell neither fills is "no rule of the
format" where the format definition states nothing of that kind for the element, and empty
for a subfield whose label names a code or source (its list must be judged by hand).

    tools/gen_format_coverage.py [DATA_DIR] [CONFIG_DIR] [validation]
"""

import json
import os
import re
import sys

from shared_data import DEFAULT_DATA, REPO_ROOT

DATA = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_DATA
CONFIG = sys.argv[2] if len(sys.argv) > 2 else str(REPO_ROOT / "config")
OUT_DIR = sys.argv[3] if len(sys.argv) > 3 else str(REPO_ROOT / "validation")

COLUMNS = ["values", "repeat", "depends", "codes", "order", "pairing"]
NONE = "no rule of the format"

fmt = json.load(open(os.path.join(DATA, "marc21", "marc21-authority.json"), encoding="utf-8"))


def read_sections(path):
    """The sections of an INI-like file: name -> list of (key, value) in file order."""
    sections, current = {}, None
    for line in open(path, encoding="utf-8-sig"):
        line = line.rstrip("\r\n")
        if line.startswith(";") or not line.strip():
            continue
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], [])
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            current.append((key, value))
    return sections


def blank(code):
    return code.replace(" ", "_")


def expanded(codes):
    """Indicator values with a range ("0-9") written out, blank as "_"."""
    out = set()
    for c in codes:
        if len(c) == 3 and c[1] == "-":
            out |= {chr(k) for k in range(ord(c[0]), ord(c[2]) + 1)}
        else:
            out.add(blank(c))
    return out


fixed = read_sections(os.path.join(CONFIG, "amarcfix.cfg"))
master = read_sections(os.path.join(CONFIG, "master.cfg"))
authsup = read_sections(os.path.join(CONFIG, "authsup.cfg"))
codes_cfg = read_sections(os.path.join(CONFIG, "codes.cfg"))
tables = {}
for hundred in range(10):
    name = f"amarc{hundred}xx.cfg"
    for section, rows in read_sections(os.path.join(CONFIG, name)).items():
        tables[section] = (name, rows)

field_repeat = {}
for _, value in master["Authority Fields"]:
    field_repeat[value[:3]] = value[4:5] == "1"
subfield_order = dict(authsup.get("SubfieldOrder", []))
coded = {value for _, value in codes_cfg["CodedSubfields"]}

# The rules of the rule file by number, to find the force rule of an undefined position and
# to refuse a judged cell that names a rule the file lacks.
rules = {}
for line in open(os.path.join(CONFIG, "authvalid.cfg"), encoding="utf-8"):
    m = re.match(r"^(\d+)\*?=(.*)$", line.rstrip("\r\n"))
    if m:
        rules.setdefault(int(m.group(1)), m.group(2))
check_names = set()
for folder, _, files in os.walk(REPO_ROOT / "validation"):
    for f in files:
        if f.endswith(".cpp"):
            for m in re.finditer(r"\b([A-Z][A-Za-z0-9_]+)\s*\(", open(os.path.join(folder, f), encoding="utf-8").read()):
                check_names.add(m.group(1))

rows = []  # (element, label, {column: cell})


def add(element, label, cells):
    rows.append([element, label, dict(cells)])


def position_rows(prefix, entries, section_of):
    """Leader or 008 positions: a run of undefined positions (blank only) is a row a position,
    as the fixed-field table holds it; a run of one value (a number) is one row."""
    for p in entries:
        codes = {blank(c) for c in p["codes"] if not c.startswith("[")}
        undefined = p["length"] > 1 and bool(codes) and all(set(c) <= {"_", "|"} for c in codes)
        starts = range(p["start"], p["start"] + p["length"]) if undefined else [p["start"]]
        for start in starts:
            if undefined or p["length"] == 1:
                element = f"{prefix}/{start:02d}"
                own = {c[0] for c in codes} if undefined else codes
            else:
                element = f"{prefix}/{start:02d}-{start + p['length'] - 1:02d}"
                own = codes
            cells = {"repeat": NONE + ": a position holds one code"}
            section = section_of(start)
            if own and section in fixed and {k for k, _ in fixed[section]} == own:
                cells["values"] = f"check ValidateFixedFields (amarcfix.cfg [{section}])"
                if prefix == "008" and undefined:
                    force = [n for n, line in sorted(rules.items()) if f"008/{start}=_|! F" in line]
                    if force:
                        cells["values"] = f"rule {force[0]}; " + cells["values"]
            add(element, p["label"], cells)


position_rows("LDR", fmt["leader"], lambda s: f"LDR/{s:02d}")
position_rows("008", fmt["field008"], lambda s: f"008/{s:02d}")

for tag in sorted(fmt["fields"]):
    f = fmt["fields"][tag]
    cells = {}
    if field_repeat.get(tag) == f["repeatable"]:
        cells["repeat"] = (NONE + ": repeatable") if f["repeatable"] else \
            "check ValidateMarcVariableField (master.cfg [Authority Fields])"
    table = tables.get(tag)
    defined = set(f.get("subfields", {}))
    if not f["control"] and table and {v.split(" ")[0] for _, v in table[1]} == defined:
        cells["values"] = f"check ValidateMarcVariableField ({table[0]} [{tag}])"
    if tag in subfield_order:
        cells["order"] = f"check ReportSubfieldsOutOfOrder (authsup.cfg [SubfieldOrder] {tag})"
    add(tag, f["label"], cells)
    if f["control"]:
        continue
    for n in (1, 2):
        ind = f.get(f"indicator{n}") or {"label": "Undefined", "codes": {" ": "Undefined"}}
        cells = {"repeat": NONE + ": one value"}
        section = tables.get(f"{tag}Ind{n}")
        if section and {v.split(" ")[0] for _, v in section[1]} == expanded(ind["codes"]):
            cells["values"] = f"check TestIndicator ({section[0]} [{tag}Ind{n}])"
        add(f"{tag} ind{n}", ind["label"], cells)
    for code, s in f.get("subfields", {}).items():
        if len(code) != 1:
            continue  # a range of codes (880): the field it links to defines them
        cells = {}
        kept = [v for _, v in table[1] if v.startswith(code + " ")] if table else []
        if kept and (kept[0][2:3] == "1") == s["repeatable"]:
            cells["repeat"] = (NONE + ": repeatable") if s["repeatable"] else \
                f"check ValidateMarcVariableField ({table[0]} [{tag}] ${code} 0)"
        key = f"A{tag}/{code}"
        if key in coded:
            if tag in ("040", "041", "043", "044", "047", "048"):
                cells["codes"] = f"check TestCodedFieldValue (codes.cfg {key})"
            elif code == "w":
                cells["codes"] = f"check TestControlSubfield (codes.cfg {key})"
            else:
                cells["codes"] = f"check TestCodedSubfieldValue (codes.cfg {key})"
        elif not (code == "2" or re.search(r"\bcode\b", s["label"], re.I)) or code in "68":
            cells["codes"] = NONE
        # The form the format gives a real world object URI ($1) and a related record's number
        # ($0: its source's code in parentheses before it, or a URI) wherever it defines them.
        if code == "1" and s["label"] == "Real World Object URI":
            cells["values"] = "check IdentifierFormFault (a URI: a scheme, no blank)"
        elif code == "0" and s["label"] == "Authority record control number or standard number":
            cells["values"] = "check IdentifierFormFault (the source's code in parentheses before the number, or a URI)"
        add(f"{tag} ${code}", s["label"], cells)

# The relationship of a tracing: $w/0 r says $i or $4 names it, and either needs $w/0 r; the
# rules of the rule file check the pairing both ways, a rule for each subfield of the pair.
by_tag_code = {r[0]: r for r in rows}
for number, line in sorted(rules.items()):
    m = re.match(r"^A (\d{3})/(w)=r\* T |^A (\d{3})/(i) T \d{3}/w=r\*|^A (\d{3})/(4) AND \d{3}/i! T ", line)
    if not m:
        continue
    tag, code = [g for g in m.groups() if g][:2]
    if f"{tag} ${code}" in by_tag_code:
        by_tag_code[f"{tag} ${code}"][2]["pairing"] = f"rule {number}"

# The hand-judged cells: element, column, cell, edit, expected fragment.
judged_path = os.path.join(OUT_DIR, "format_coverage_judged.tsv")
by_element = {r[0]: r for r in rows}
problems = []
for number, line in enumerate(open(judged_path, encoding="utf-8"), 1):
    line = line.rstrip("\n")
    if not line or line.startswith("#"):
        continue
    parts = line.split("\t")
    if len(parts) < 3 or parts[1] not in COLUMNS or parts[0] not in by_element:
        problems.append(f"{judged_path}:{number}: not element, column and cell: {line}")
        continue
    element, column, cell = parts[:3]
    for ref in cell.split("; "):
        m = re.match(r"^rule (\d+)", ref)
        if m and int(m.group(1)) not in rules:
            problems.append(f"{judged_path}:{number}: no rule {m.group(1)} in authvalid.cfg")
        m = re.match(r"^check (\w+)", ref)
        if m and m.group(1) not in check_names:
            problems.append(f"{judged_path}:{number}: no function {m.group(1)} in validation/")
    by_element[element][2][column] = cell
if problems:
    sys.exit("\n".join(problems))

for element, label, cells in rows:
    for column in ("depends", "order", "pairing"):
        cells.setdefault(column, NONE)
    if " $" not in element:
        cells.setdefault("codes", NONE)
        cells.setdefault("order", NONE)
    if " $" in element:
        cells.setdefault("values", NONE + ": the text of the subfield" if "codes" not in cells or
                         cells["codes"] == NONE else "see codes")

out = os.path.join(OUT_DIR, "format_coverage.tsv")
empty = 0
with open(out, "w", encoding="utf-8", newline="\n") as w:
    w.write("# Written by tools/gen_format_coverage.py from marc21/marc21-authority.json of the shared reference data "
            "and the tag tables, codes.cfg, authsup.cfg and authvalid.cfg of config/ (mechanical cells), and "
            "validation/format_coverage_judged.tsv (cells judged by hand against the MARC 21 authority format and "
            "LC practice); an empty cell is an element of the format that nothing covers yet\n")
    w.write("\t".join(["element", "label"] + COLUMNS) + "\n")
    for element, label, cells in rows:
        empty += sum(1 for c in COLUMNS if not cells.get(c))
        w.write("\t".join([element, label] + [cells.get(c, "") for c in COLUMNS]) + "\n")
print(f"{out}: {len(rows)} rows, {empty} empty cells")
