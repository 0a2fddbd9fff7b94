#!/usr/bin/env python3
"""Writes the romanization language files of the editor from the public ALA-LC tables.

    python3 tools/gen_romanization.py [DATA_DIR] [CONFIG_DIR]

DATA_DIR defaults to /work/shared/data, CONFIG_DIR to the repository's config/.
Writes CONFIG_DIR/RomanizationMaster.cfg and one file per index language in
CONFIG_DIR/romanization/ (the key of the index entry, ".cfg"). Output is sorted and
carries no date, so two runs write the same files.

What the language-file format cannot say is left out and named in each file's leading
comment: directions that work only by code (hooks) and have no map, keys marked at both
ends (whole word only), pattern ignore lists and the hooks of directions that do have a map.
"""
import os
import sys

import yaml

DATA = sys.argv[1] if len(sys.argv) > 1 else "/work/shared/data"
OUT = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "config")
TABLES = os.path.join(DATA, "romanization", "tables")

# Subfields whose first letter is capitalized after romanization.
UPPERCASE_FIRST = "100/a 110/a 111/a 130/a 151/a 400/a 410/a 411/a 430/a 451/a 500/a 510/a 511/a 530/a 551/a"

# The Korean conversion is built into the program; its file only names the language and
# marks the direction (one syllable, never used by the built-in conversion).
KOREAN_KEY = "korean_nonames"
KOREAN_SKIPPED = {"korean_names"}  # the built-in conversion tells names by their tag


def load(name, cache={}):
    if name not in cache:
        path = os.path.join(TABLES, name + ".yml")
        try:
            with open(path, encoding="utf-8") as f:
                cache[name] = yaml.safe_load(f) or {}
        except (OSError, yaml.YAMLError):
            cache[name] = None
    return cache[name]


def merged(name, seen=()):
    """The table with its parents' rules taken first, the child's replacing them key by key."""
    table = load(name)
    if table is None or name in seen:
        return None
    general = table.get("general") or {}
    out = {"case_sensitive": general.get("case_sensitive", True), "notes": [], "normalize": {}}
    for d in ("script_to_roman", "roman_to_script"):
        out[d] = {"map": {}, "ignore": [], "ignore_ptn": [], "hooks": []}
    for parent in general.get("parents") or []:
        p = merged(parent, seen + (name,))
        if p is None:
            out["notes"].append("parent %s could not be read" % parent)
            continue
        for d in ("script_to_roman", "roman_to_script"):
            out[d]["map"].update(p[d]["map"])
            for k in ("ignore", "ignore_ptn", "hooks"):
                out[d][k] += [x for x in p[d][k] if x not in out[d][k]]
        out["notes"] += p["notes"]
        out["normalize"].update(p["normalize"])
    for canonical, variants in (general.get("normalize") or {}).items():
        for v in variants or []:
            out["normalize"][str(v)] = "" if canonical is None else str(canonical)
    if "case_sensitive" in general:
        out["case_sensitive"] = general["case_sensitive"]
    for d in ("script_to_roman", "roman_to_script"):
        section = table.get(d) or {}
        out[d]["map"].update({str(k): "" if v is None else str(v) for k, v in (section.get("map") or {}).items()})
        for k in ("ignore", "ignore_ptn"):
            out[d][k] += [str(x) for x in section.get(k) or [] if str(x) not in out[d][k]]
        for stage, calls in (section.get("hooks") or {}).items():
            for call in calls or []:
                fn = call[0] if isinstance(call, list) else str(call)
                label = "%s (%s)" % (fn, stage)
                if label not in out[d]["hooks"]:
                    out[d]["hooks"].append(label)
    return out


def notation(text, target=False):
    """The text in the file's character notation: the file's own marks written as code points."""
    out = []
    for i, c in enumerate(text):
        special = c in "_=%&+\t\r\n" or (target and c == "/") or (i == 0 and c in "[#")
        if c == " ":
            out.append("_")
        elif special or ord(c) < 0x20:
            out.append("U+%04X" % ord(c))
        else:
            out.append(c)
    return "".join(out)


def mapping_lines(section, notes, direction):
    entries = {}
    both_ends = 0
    for phrase in section["ignore"]:
        entries.setdefault(phrase, phrase)
    for key, value in section["map"].items():
        entries[key] = value
    lines = []
    for key, value in entries.items():
        start = key.startswith("%") and len(key) > 1
        end = key.endswith("%") and len(key) > 1
        core = key[1 if start else 0: len(key) - 1 if end else len(key)]
        if not core:
            continue
        if start and end:
            both_ends += 1  # whole word only: the format has no such mark
            continue
        value = value.strip("%") if len(value) > 1 else value
        # The table's word-start mark stands in front; the file's stands behind.
        src = notation(core)
        if start:
            src = src + "%"
        elif end:
            src = "%" + src
        lines.append((len(core), src, notation(value, target=True)))
    if both_ends:
        notes.append("%s: %d whole-word keys left out" % (direction, both_ends))
    if section["ignore_ptn"]:
        notes.append("%s: %d pattern ignore rules left out (the format has no patterns)" % (direction, len(section["ignore_ptn"])))
    # Longest source first: the first mapping that fits wins. Equal lengths keep table order.
    order = {line: i for i, line in enumerate(lines)}
    lines.sort(key=lambda l: (-l[0], order[l]))
    return ["%s=%s" % (src, tgt) for _, src, tgt in lines]


def language_file(key, entry, table_key):
    t = merged(table_key)
    name = str(entry.get("name", key))
    notes = list(t["notes"]) if t else ["table %s could not be read" % table_key]
    lines = []
    lines.append("# From the ALA-LC romanization table \"%s\" (%s.yml) of the public transliteration tables." % (name, table_key))
    body = ["[GENERAL]", "Name=" + name, "DisplayName=" + ("&Korean" if key == KOREAN_KEY else name)]
    if entry.get("marc_code"):
        body.append("Code=" + str(entry["marc_code"]))
    if t and not t["case_sensitive"]:
        body.append("AllowCaseVariation=Yes")
    for d, header in (("roman_to_script", "[ROMANTOSCRIPT]"), ("script_to_roman", "[SCRIPTTOROMAN]")):
        body.append(header)
        if d == "script_to_roman":
            body.append("UppercaseFirstCharacterInSubfield=" + UPPERCASE_FIRST)
        if key == KOREAN_KEY and d == "script_to_roman":
            body.append("\uAC00=ka")
            notes.append("script to Latin: built into the program")
            continue
        if not t:
            continue
        section = t[d]
        label = "Latin to script" if d == "roman_to_script" else "script to Latin"
        if not section["map"]:
            if section["hooks"]:
                notes.append("%s: needs code, left out (%s)" % (label, ", ".join(section["hooks"])))
            continue
        if section["hooks"]:
            notes.append("%s: hooks not run (%s)" % (label, ", ".join(section["hooks"])))
        if d == "script_to_roman":
            # Characters the table folds before lookup: each variant converts as its
            # canonical character does (an empty canonical form drops the variant).
            for variant, canonical in sorted(t["normalize"].items()):
                if variant not in section["map"] and (canonical == "" or canonical in section["map"]):
                    section["map"][variant] = section["map"].get(canonical, "")
        body += mapping_lines(section, notes, label)
    for n in notes:
        lines.append("# " + n)
    return "\n".join(lines + body) + "\n"


def main():
    with open(os.path.join(TABLES, "index.yml"), encoding="utf-8") as f:
        index = yaml.safe_load(f)
    folder = os.path.join(OUT, "romanization")
    os.makedirs(folder, exist_ok=True)
    master = ["; Made by tools/gen_romanization.py from the index of the public ALA-LC romanization tables.",
              "[Files]"]
    n = 0
    for key in sorted(index):
        if key in KOREAN_SKIPPED:
            continue
        entry = index[key] or {}
        table_key = entry.get("alias_of") or key
        text = language_file(key, entry, table_key)
        with open(os.path.join(folder, key + ".cfg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        n += 1
        master.append("%d=romanization/%s.cfg" % (n, key))
    with open(os.path.join(OUT, "RomanizationMaster.cfg"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(master) + "\n")
    print("%d language files" % n)


if __name__ == "__main__":
    main()
