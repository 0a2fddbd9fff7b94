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


def reason(key, direction):
    path = os.path.join(ROOT, "config", "romanization", key + ".cfg")
    if key == "korean_names":
        return "three-syllable names stay one word and names get a comma (\"Kang Kam-ch'an\" expected)"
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


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        rows = list(csv.reader(f, delimiter="\t"))
    out = ["key\tdirection\trows\tagreeing\tpercent\twhy below 90%"]
    for key, direction, n, agreeing, percent in rows[1:]:
        why = reason(key, direction) if float(percent) < 90 else ""
        out.append("\t".join([key, direction, n, agreeing, percent, why]))
    with open(os.path.join(ROOT, "tests", "fixtures", "romanization", "agreement_baseline.tsv"), "w",
              encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
