#!/usr/bin/env python3
"""Writes tests/fixtures/romanization/agreement_baseline.tsv from the output of
bench/romanize_samples, with the reason for each language and direction under 90%.

    build/bin/romanize_samples config tests/fixtures/romanization > agree.tsv
    python3 tools/romanization_baseline.py agree.tsv
"""
import csv
import os
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..")


# Reasons that a table's own rows give, where the general reasons below say too little.
REASONS = {
    ("russian", "s2r"): "the alphabet lists expect forms the Russian table does not give (capital hard sign "
                        "\u02BA\u0333, \u04D4 as A\u0361E, \u0409 \u040A \u040F all in capitals, \u0413 as H)",
    ("greek_modern", "s2r"): "the rough breathing of modern words written without it (Hypourgeio, Hellēniko: "
                             "a dictionary the table lacks), \u03BD\u03C4 as \u1E0E where the table writes "
                             "d\u0332, capitals of all-capital words",
    ("greek_classical", "s2r"): "Greek numerals (a hook) and rows whose expectation differs from the text",
    ("korean_names", "s2r"): "a name in hangul of one foreign word (\uBC15\uD504\uB780\uCCB4\uC2A4\uCF54) and "
                             "a hanja given name read by its initial sound law where the samples keep r",
    ("korean_nonames", "s2r"): "the ISBD spacing before a colon is kept (the samples drop it), proper nouns outside "
                               "the file's lists (personal names inside a title, place suffixes such as -si and -do) "
                               "take no capital, and sound changes that hang on a word's make-up (the n inserted in "
                               "compounds, Sinnyŏsŏng; tensing in compounds, Nunkil, sumkyŏl) need a dictionary",
    ("arabic", "s2r"): "the script writes no short vowels: the table gives the consonants and the long vowels only",
    ("hebrew", "s2r"): "no table: the public tables hold no Hebrew map (the service calls an outside program)",
    ("hindi_devanagari", "s2r"): "measured with the Hindi table the program offers (devanagari_generic): a consonant "
                                 "before an independent vowel keeps its inherent a there",
    ("hindi_devanagari", "r2s"): "measured with devanagari_generic: the samples write a nasal before a consonant as "
                                 "the conjunct of its class (\u0928\u094D\u0926) where the table writes the anusvara "
                                 "\u0902, and m\u0310 as the anusvara",
    ("ethiopic", "s2r"): "measured with the Ethiopic table the program offers (ethiopic_generic): the samples "
                         "write a sixth-order letter at a word's end as the bare consonant (\u12A8\u1205 kah), the "
                         "table with its vowel (he) unless a zero-width joiner follows",
}


def reason(key, direction):
    path = os.path.join(ROOT, "config", "romanization", key + ".cfg")
    if (key, direction) in REASONS:
        return REASONS[(key, direction)]
    if not os.path.exists(path):
        return "no language file: a base, test or older table"
    with open(path, encoding="utf-8") as f:
        head = f.read().split("[GENERAL]")[0]
    label = "script to Latin" if direction == "s2r" else "Latin to script"
    if key == "korean_nonames":
        return "the built-in conversion splits no words and reads no dictionary of exceptions"
    if label + ": needs code" in head:
        return "the direction works only by code"
    if label + ": hooks not run" in head:
        return "hooks (word splitting, capitals, special cases) the format cannot express"
    if "whole-word keys" in head:
        return "whole-word mappings and context rules the format lacks"
    return ("context rules the format lacks: capitals of digraphs by the next letter, "
            "the service's choice of ligature marks, accents it folds before lookup")


JUDGED = ("# Judged: each figure is bench/romanize_samples' count of the rows where the shipped table's "
          "conversion equals the ALA-LC tables' own sample (whole row, and consonants alone), not a copy of "
          "an expected output; the reason beside each figure below 90% was written from the table and its samples.")


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        rows = list(csv.reader(f, delimiter="\t"))
    out = [JUDGED, "key\tdirection\trows\tagreeing\tpercent\tconsonants\twhy below 90%"]
    for key, direction, n, agreeing, percent, consonants in rows[1:]:
        why = reason(key, direction) if float(percent) < 90 else ""
        out.append("\t".join([key, direction, n, agreeing, percent, consonants, why]))
    with open(os.path.join(ROOT, "tests", "fixtures", "romanization", "agreement_baseline.tsv"), "w",
              encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
