#!/usr/bin/env python3
"""Lists the functions of the C++ sources whose bodies run over a number of lines.

    python3 tools/function_lengths.py [--limit 200] [--except NAME ...] [FOLDER_OR_FILE ...]

Without folders it reads the program's source folders and bench/ and tests/. A function is
a brace block opened at namespace or class level after a parameter list (a lambda or a
local class inside a function counts towards the function); a block after "=" (a table
initializer) is data, not a function. Its length runs from the line of its name to the line
of its closing brace. Files whose first line says they are generated are left out: their
tables are data. Prints "FILE:LINE LENGTH NAME" for each function over the limit, longest
first, and ends with status 1 when there is one not named by --except (a function known to
be long whose owner splits it later; it is still printed).
"""

import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ["platform", "chars", "record", "settings", "web", "romanization", "fields", "validation", "engine",
           "session", "sources", "ui", "app", "bench", "tests"]
SUFFIXES = {".cpp", ".h", ".cc", ".hpp"}


def blank_out(text):
    """The text with comments, string and character literals replaced by blanks (line ends kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # a digit separator (1'000)
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


HEADER_END = re.compile(r"\)\s*(const|noexcept(\([^)]*\))?|override|final|mutable|&|&&|\s|->\s*[\w:<>,\s*&]+)*$")
NOT_FUNCTION = re.compile(r"^\s*(namespace|class|struct|union|enum|extern)\b|\btemplate\s*<[^>]*>\s*(class|struct)\b")


def functions(path):
    """(line, length, name) of each function of one file."""
    text = blank_out(path.read_text(encoding="utf-8", errors="replace"))
    found = []
    # Each open block: whether it is a function body (then nothing inside is looked at).
    stack = []
    header_start = 0
    for i, c in enumerate(text):
        if c in ";}":
            if c == "}" and stack:
                kind, start_line, name = stack.pop()
                if kind == "function":
                    end_line = text.count("\n", 0, i) + 1
                    found.append((start_line, end_line - start_line + 1, name))
            header_start = i + 1
        elif c == "{":
            inside_function = any(kind == "function" for kind, _, _ in stack)
            header = text[header_start:i]
            kind = "block"
            if not inside_function:
                flat = " ".join(header.split())
                if "(" in flat and not NOT_FUNCTION.search(flat) and "=" not in flat.split("(")[0]:
                    init = re.search(r"\)\s*:[^:]", flat)
                    if HEADER_END.search(flat) or init:
                        kind = "function"
            if kind == "function":
                lead = len(header) - len(header.lstrip())
                start_line = text.count("\n", 0, header_start + lead) + 1
                name = re.sub(r"\s*\(.*", "", " ".join(header.split())).split(" ")[-1]
                stack.append((kind, start_line, name))
            else:
                stack.append((kind, 0, ""))
            header_start = i + 1
    return found


def generated(path):
    with path.open(encoding="utf-8", errors="replace") as f:
        first = f.readline().lower()
    return "generated" in first


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--limit", type=int, default=200)
    parser.add_argument("--except", dest="known", action="append", default=[])
    parser.add_argument("paths", nargs="*")
    args = parser.parse_args()
    roots = [pathlib.Path(p) for p in args.paths] or [ROOT / f for f in FOLDERS]
    files = []
    for root in roots:
        files += [root] if root.is_file() else sorted(p for p in root.rglob("*") if p.suffix in SUFFIXES)
    long_ones = []
    for path in files:
        if generated(path):
            continue
        for line, length, name in functions(path):
            if length > args.limit:
                shown = path.relative_to(ROOT) if path.is_absolute() and ROOT in path.parents else path
                long_ones.append((length, f"{shown}:{line}", name))
    for length, where, name in sorted(long_ones, reverse=True):
        print(f"{where} {length} {name}" + (" (known)" if name in args.known else ""))
    return 1 if any(name not in args.known for _, _, name in long_ones) else 0


if __name__ == "__main__":
    sys.exit(main())
