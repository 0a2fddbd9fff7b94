#!/usr/bin/env python3
"""Writes config/ConferenceWords.txt, the validator's list of meeting names, from the
heading engine's built-in list (engine/conference_words_table.cpp), so that the two
never disagree.

    python3 tools/gen_conference_words.py

The file holds one name per line and no comment line: the validator reads every line
as a name.
"""
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SOURCE = os.path.join(ROOT, "engine", "conference_words_table.cpp")
TARGET = os.path.join(ROOT, "config", "ConferenceWords.txt")

with open(SOURCE, encoding="utf-8") as f:
    text = f.read()
body = text[text.index("kConferenceWordList[] = {"):text.index("};")]
names = re.findall(r'^\s*"((?:[^"\\]|\\.)*)",?\s*$', body, re.M)
with open(TARGET, "w", encoding="utf-8", newline="\n") as f:
    f.write("\n".join(names) + "\n")
print(len(names), "names written to", TARGET)
