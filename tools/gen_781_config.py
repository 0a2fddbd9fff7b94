#!/usr/bin/env python3
"""Writes config/ConfigurationFile781.txt, the term table of the 781 indirect subdivision.

    python3 tools/gen_781_config.py [DATA_DIR] [CONFIG_DIR]

DATA_DIR defaults to ../shared/data beside the repository, CONFIG_DIR to the repository's config/.
Terms (in the program's local matching form) come from two sources:
  - the names of the current countries and first-order divisions of the MARC code list
    for geographic areas (codelists/gacs.tsv): "ENGLAND" gives |zEngland|z% and e-uk-en;
  - the qualifier abbreviations of the states, provinces and territories of the United
    States, Canada and Australia, read from fields/geographic/place_name_abbreviations.cpp
    and matched with their area by name: "ILL" gives |zIllinois|z% and n-us-il.
A pattern is written with "|" for the delimiter and "%" for the place; names keep their
letters decomposed (the program's record form).
"""
import os
import re
import sys
from shared_data import data_dir
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
DATA = data_dir(sys.argv)
OUT = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "config")
sys.argv = sys.argv[:1] + [DATA, OUT]
import gen_config_lists as lists  # noqa: E402  (shares the matching form and the readers)

TABLE = os.path.join(HERE, "..", "fields", "geographic", "place_name_abbreviations.cpp")
# Names in the abbreviation table that the area list writes another way.
AREA_NAMES = {"District of Columbia": "Washington (D.C.)", "Yukon": "Yukon Territory"}


def area_code(code):
    return (code + "-------")[:7]


def main():
    areas = [r for r in lists.tsv("codelists/gacs.tsv") if r["obsolete"] == "0" and len(r["code"]) >= 2]
    by_form = {}
    for r in areas:
        by_form.setdefault(lists.comparison_form(r["name"]), r)

    def area_for(full_name):
        name = AREA_NAMES.get(full_name, full_name)
        for candidate in (name, name + " (State)", name + " (Province)"):
            found = by_form.get(lists.comparison_form(candidate))
            if found:
                return found
        return None

    terms = {}
    rows = re.findall(r'\{"([^"]+)", "([^"]+)", "([^"]+)"\}', open(TABLE, encoding="utf-8").read())
    for _code, abbreviation, full_name in rows:
        area = area_for(full_name)
        if area is None:
            sys.exit(f"no geographic area for {full_name}")
        terms.setdefault(lists.comparison_form(abbreviation), area)
    for r in areas:
        terms.setdefault(lists.comparison_form(r["name"]), r)

    lines = ["# Source: MARC code list for geographic areas (codelists/gacs.tsv, current codes) and the",
             "# qualifier abbreviations of fields/geographic/place_name_abbreviations.cpp"]
    for term in sorted(terms):
        r = terms[term]
        name = unicodedata.normalize("NFD", r["name"])
        lines += [f"Term={term}", f"Pattern=|z{name}|z%", f"Candidate043={area_code(r['code'])}"]
    lists.write("ConfigurationFile781.txt", lines)
    print(len(terms), "terms")


if __name__ == "__main__":
    main()
