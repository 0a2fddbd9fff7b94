#!/usr/bin/env python3
"""Writes config/Music6xxTo655.txt, the lists of the 6XX-to-655 conversion, from the
public vocabularies and code lists.

    python3 tools/gen_music_6xx_to_655.py [DATA_DIR] [CONFIG_DIR]

DATA_DIR defaults to ../shared/data beside the repository, CONFIG_DIR to the repository's config/. Read:
vocabularies/lcgft.tsv (music genre/form terms), vocabularies/lcmpt.tsv (ensembles),
codelists/languages.tsv, codelists/form-of-composition.tsv.

Sections: FileSignature; List3 (a music heading that is itself a genre/form term: its
wording, and the wording without an "(Music)" qualifier or with "s" for a singular
heading); List6 (form subdivisions: "Scores", "Parts", "Juvenile" ...); List2 and List5
(headings and subdivision pairs the rows below name); List12 (ensemble headings and their
382 medium); LanguagesByName; MusicalStyle (the styles among the music terms). Values use
"[U+XXXX]" for characters outside ASCII; keys are comparison forms with "_" for blanks.
"""
import csv
import os
import sys
from shared_data import data_dir, read_tsv

sys.path.insert(0, os.path.dirname(__file__))
from gen_config_lists import comparison_form  # noqa: E402

DATA = data_dir(sys.argv)
OUT = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "config")


def tsv(path):
    return read_tsv(DATA, path)


def escaped(text):
    return "".join(c if ord(c) < 128 else "[U+%04X]" % ord(c) for c in text)


def key(text):
    return comparison_form(text).replace(" ", "_")


def genre(term):
    return "655#7\t" + escaped(term) + "\tlcgft"


def main():
    lcgft = tsv("vocabularies/lcgft.tsv")
    labels = {r["label"] for r in lcgft}
    music = sorted(r["label"] for r in lcgft if r["music"])

    def present(*terms):
        missing = [t for t in terms if t not in labels]
        if missing:
            raise SystemExit("not LCGFT labels: " + ", ".join(missing))
        return terms

    lists = {name: {} for name in ("List2", "List3", "List5", "List6", "List12")}

    def add(section, k, row):
        rows = lists[section].setdefault(key(k), [])
        if row not in rows:
            rows.append(row)

    # Headings that are themselves genre/form terms, with the wording subject headings use.
    for term in music:
        add("List3", term, genre(term))
        if term.endswith(" (Music)"):
            add("List3", term[: -len(" (Music)")], genre(term))
    for code in tsv("codelists/form-of-composition.tsv"):
        term = code["term"]
        if term in labels:
            add("List3", term, genre(term))

    # Form subdivisions.
    subdivisions = {
        "Scores": ["Scores"],
        "Scores and parts": ["Scores", "Parts (Music)"],
        "Parts": ["Parts (Music)"],
        "Parts (solo)": ["Parts (Music)"],
        "Vocal scores": ["Vocal scores"],
        "Vocal scores with piano": ["Vocal scores"],
        "Piano scores": ["Piano scores"],
        "Chorus scores": ["Chorus scores"],
        "Chorus scores with piano": ["Chorus scores"],
        "Excerpts": ["Excerpts"],
        "Arrangements": ["Arrangements (Music)"],
        "Methods": ["Methods (Music)"],
        "Studies and exercises": ["Studies (Music)"],
        "Teaching pieces": ["Teaching pieces (Music)"],
        "Instruction and study": ["Instructional and educational works"],
        "Discography": ["Discographies"],
    }
    for subdivision, terms in subdivisions.items():
        for term in present(*terms):
            add("List6", subdivision, "cdj//" + genre(term))
    # The audience of works for children: the 385 term comes from 008/22.
    add("List6", "Juvenile", "cdj//385##\tChildren {1}\tlcdgt")
    # A heading followed by its first subdivision.
    for heading, subdivision, terms in (
        ("Songs", "Juvenile", ["Songs", "Children's music"] if "Children's music" in labels else ["Songs"]),
        ("Hymns", "Juvenile", ["Hymns"]),
        ("Piano music", "Teaching pieces", ["Teaching pieces (Music)"]),
    ):
        for term in present(*terms):
            lists["List2"].setdefault(key(heading) + "V" + key(subdivision), []).append(genre(term))
    # Two subdivisions of one heading.
    for first, second, terms in (("Methods", "Juvenile", ["Methods (Music)"]),
                                 ("Studies and exercises", "Juvenile", ["Studies (Music)"])):
        for term in present(*terms):
            lists["List5"].setdefault(key(first) + "V" + key(second), []).append(genre(term))

    # Ensemble headings ("Harp ensembles") and their medium.
    lcmpt = tsv("vocabularies/lcmpt.tsv")
    for r in lcmpt:
        label = r["label"]
        if label.endswith(" ensemble") and "ensemble" in r["broader_labels"].split("|"):
            lists["List12"].setdefault(key(label + "s"), [escaped(label)])

    lines = ["# Lists of the 6XX-to-655 conversion, written by tools/gen_music_6xx_to_655.py from "
             "vocabularies/lcgft.tsv, vocabularies/lcmpt.tsv, codelists/languages.tsv and "
             "codelists/form-of-composition.tsv", "[FileSignature]", "FilePresent=TRUE"]
    for section in ("List2", "List3", "List5", "List6"):
        lines += ["", "[" + section + "]"]
        for k in sorted(lists[section]):
            for n, row in enumerate(lists[section][k], 1):
                lines.append(f"{k}_{n}={row}")
    lines += ["", "[List12]"] + [f"{k}={v[0]}" for k, v in sorted(lists["List12"].items())]

    lines += ["", "[LanguagesByName]"]
    by_name = {}
    for r in tsv("codelists/languages.tsv"):
        if r["obsolete"] == "1":
            continue
        by_name.setdefault(key(r["name"]).lower(), []).append(r["code"])
    lines += [f"{k}={' '.join(v)}" for k, v in sorted(by_name.items()) if k]

    lines += ["", "[MusicalStyle]"]
    styles = {}
    for term in music:
        for suffix in (" (Music)", " music"):
            if term.endswith(suffix):
                styles.setdefault(key(term[: -len(suffix)]).lower(), escaped(term))
    lines += [f"{k}={v}" for k, v in sorted(styles.items()) if k]

    with open(os.path.join(OUT, "Music6xxTo655.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
