"""Where the generators find the public reference data, and its one TSV reader.

The reference data folder is ../shared/data beside the repository (the repository's
parent folder holds both); a generator's first argument names another one.
"""
import csv
import os
from pathlib import Path

REPO_ROOT = Path(__file__).resolve().parent.parent
DEFAULT_DATA = str(REPO_ROOT.parent / "shared" / "data")


def data_dir(argv, index=1, sub=""):
    """The data folder given as argv[index], else the default one (with `sub` joined)."""
    if len(argv) > index:
        return argv[index]
    return os.path.join(DEFAULT_DATA, sub) if sub else DEFAULT_DATA


def read_tsv(data, path):
    """The rows of a tab-separated file of the data folder, as dictionaries by column name."""
    with open(os.path.join(data, path), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter="\t"))
