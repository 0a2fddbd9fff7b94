#!/usr/bin/env python3
"""Writes config/ISO3166.cfg: one line per ISO 3166-1 country, its alpha-2 code, a TAB and
its short name. The file has no comment line (every line of it is read as an entry), so
its source is named here.

Source (give the shared data folder as the first argument):
  codelists/iso3166.tsv   Debian's iso-codes list of ISO 3166-1 (columns alpha_2, alpha_3,
                          numeric, name, official_name, common_name)
The rows keep the order of the source (alphabetical by code).
"""
import csv
import sys
from shared_data import data_dir
from pathlib import Path


def main():
    data = Path(data_dir(sys.argv))
    out = Path(__file__).resolve().parent.parent / "config" / "ISO3166.cfg"
    lines = []
    seen = set()
    with open(data / "codelists" / "iso3166.tsv", encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f, delimiter="\t"):
            code, name = row["alpha_2"].strip(), row["name"].strip()
            if not code or not name or code in seen or "\t" in name:
                continue
            seen.add(code)
            lines.append(f"{code}\t{name}\n")
    with open(out, "w", encoding="utf-8", newline="") as f:
        f.writelines(lines)
    print(f"{out}: {len(lines)} countries")


if __name__ == "__main__":
    main()
