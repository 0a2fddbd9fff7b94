#!/usr/bin/env python3
"""Writes the romanization language files of the editor from the public ALA-LC tables.

    python3 tools/gen_romanization.py [DATA_DIR] [CONFIG_DIR]

DATA_DIR defaults to ../shared/data beside the repository, CONFIG_DIR to the repository's config/.
Writes CONFIG_DIR/RomanizationMaster.cfg and one file per index language in
CONFIG_DIR/romanization/ (the key of the index entry, ".cfg"). Output is sorted and
carries no date, so two runs write the same files.

What the language-file format cannot say is left out and named in each file's leading
comment: directions that work only by code (hooks) and have no map, keys marked at both
ends (whole word only), pattern ignore lists and the hooks of directions that do have a map.
"""
import os
import sys
from shared_data import data_dir
import unicodedata

import yaml

DATA = data_dir(sys.argv)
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


# Tables whose script-to-Latin direction needs code the data does not hold, and whose
# Latin-to-script map can be read backwards for what the script itself writes.
INVERTED = {"arabic"}

VOWELS = set("aeiouāīūáéíóú")

# The Arabic weak letters and the long vowel each writes after a consonant
# (decomposed, as the table writes its Latin).
WEAK_LETTERS = {"\u0648": "u\u0304", "\u064A": "i\u0304"}


def inverted_map(r2s):
    """The script-to-Latin map read off a Latin-to-script map: for each script text the
    Latin key that writes it, preferring a key without vowel letters (the consonant reading
    of a weak letter), then the shortest, then the first in the table. A key marked as a
    whole word stays out; one marked at its start or end keeps that mark. A key that
    writes nothing (a short vowel) has no way back."""
    best = {}
    for order, (key, target) in enumerate(r2s.items()):
        start = key.startswith("%") and len(key) > 1
        end = key.endswith("%") and len(key) > 1
        core = key[1 if start else 0: len(key) - 1 if end else len(key)]
        if not target or not core or (start and end) or core.isdigit() or target.isascii():
            continue
        if core != core.lower():
            continue
        # A weak letter at a word's start is the consonant (و w, ي y, as the ALA-LC table
        # writes an initial و or ي); the table's "%ī" for ي serves Latin to script only.
        if start and target in WEAK_LETTERS and any(c in VOWELS for c in core):
            continue
        # Tanwin ("an" at a word's end for a final alif) is pronounced, not written.
        if end and core.endswith("n") and "\u0646" not in target:
            continue
        plain = unicodedata.normalize("NFD", core)
        vowels = sum(1 for c in unicodedata.normalize("NFC", plain) if c in VOWELS)
        # Among equals the hamza and the ayn as MARC records write them (U+02BC, U+02BB)
        # before the other apostrophe forms.
        rank = (0 if vowels == 0 or len(target) > 1 else 1, len(core), 1 if "\u02BE" in core else 0, order)
        # A text the key writes only at a word's start or end keeps that mark; a word or
        # prefix of several letters ("ال" al-, "له" la-hu) is read at
        # a word's start only, not inside another word.
        if len(target) > 1 and not end:
            start = True
        mark = ("%" if start else "") + target + ("%" if end else "")
        if mark not in best or rank < best[mark][0]:
            best[mark] = (rank, core)
    out = {}
    for mark, (_, core) in best.items():
        # The hyphen of a prefix the table lists with one ("fī-", "al-") stands where the
        # script joins the prefix to the next word: the article (ال al-, لل lil-) and the
        # one-letter prefixes (و wa-, which the consonant readings replace here). في is a word
        # of its own (fī al-siyāsah) or takes a suffix (فيه fīhi): no hyphen.
        if core.endswith("-") and len(core) > 1 and mark.strip("%") not in ("\u0627\u0644", "\u0644\u0644"):
            core = core[:-1]
        out[mark] = core
    # The hamza on the line is ʼ wherever it stands; the table writes it alone only at a
    # word's end, elsewhere on a seat its vowels choose.
    hamza = out.get("\u0621%")
    if hamza:
        out.setdefault("\u0621", hamza)
    # Digits: the table writes Western digits as the Arabic-Indic ones; the Eastern forms
    # (U+06F0-06F9, Persian and Urdu) are the same digits.
    for key, target in r2s.items():
        if key.isdigit() and len(key) == 1 and len(target) == 1:
            out.setdefault(target, key)
            out.setdefault(chr(0x06F0 + int(key)), key)
    # The article keeps the noun after it at the noun's start: an alif that carries a hamza
    # or madda reads there as at a word's start ("الأ" al-a, not al-aʼ).
    article = out.get("%\u0627\u0644")
    if article:
        for letter in "\u0623\u0625\u0622":
            if "%" + letter in out:
                out.setdefault("%\u0627\u0644" + letter, article + out["%" + letter])
    # A one-letter prefix before the article is its own word joined by a hyphen, and the
    # article after it stays al- (ALA-LC Arabic: wa-al-, fa-al-, bi-al-, ka-al-):
    # "والقضائية" wa-al-qḍāʼiyah, not wālqḍāʼiyah. Without short vowels a word that opens
    # with these letters itself (والد wālid) reads so too; the skeleton notice asks the
    # cataloguer to read each word.
    if article:
        for prefix, latin in (("\u0648", "wa-"), ("\u0641", "fa-"), ("\u0628", "bi-"), ("\u0643", "ka-")):
            out.setdefault("%" + prefix + "\u0627\u0644", latin + article)
            for letter in "\u0623\u0625\u0622":
                if "%" + letter in out:
                    out.setdefault("%" + prefix + "\u0627\u0644" + letter, latin + article + out["%" + letter])
    # A consonant with the doubling sign (shadda) is written twice, a digraph whole
    # ("شّ" shsh); the sign after any other letter is dropped.
    for mark, core in list(out.items()):
        if (len(mark) == 1 and unicodedata.category(mark) == "Lo" and core
                and all(c not in VOWELS for c in unicodedata.normalize("NFC", core))):
            out.setdefault(mark + "\u0651", core * 2)
    out.setdefault("\u0651", "")
    # The vowel marks, which the table names but whose text it leaves to the Latin side:
    # fatḥah a, ḍammah u, kasrah i, tanwīn an, un, in, sukūn and the tatweel nothing, the
    # superscript alif ā; a long vowel written with its mark (َا ā, ُو ū, ِي ī, َى á) once.
    # A mark may stand before the doubling sign (canonical order) as well as after it.
    vowels = {"\u064E": "a", "\u064F": "u", "\u0650": "i", "\u064B": "an", "\u064C": "un",
              "\u064D": "in", "\u0652": "", "\u0640": "", "\u0670": "\u0101"}
    for mark, latin in vowels.items():
        out.setdefault(mark, latin)
    for pair, latin in (("\u064E\u0627", "\u0101"), ("\u064F\u0648", "\u016B"), ("\u0650\u064A", "\u012B"),
                        ("\u064E\u0649", "\u00E1")):
        out.setdefault(pair, latin)
    # A weak letter that carries a vowel mark is the consonant (يَ ya, وُ wu), at a word's
    # start too, where the bare letter reads as its long vowel.
    for letter, consonant in (("\u0648", "w"), ("\u064A", "y")):
        for vowel in ("\u064E", "\u064F", "\u0650", "\u064B", "\u064C", "\u064D", "\u0652"):
            out.setdefault(letter + vowel, consonant + vowels[vowel])
    for mark, core in list(out.items()):
        if len(mark) == 2 and mark[1] == "\u0651" and core and core[: len(core) // 2] * 2 == core:
            for vowel in ("\u064E", "\u064F", "\u0650"):
                out.setdefault(mark[0] + vowel + "\u0651", core + vowels[vowel])
    return after_consonants(out)


def after_consonants(out):
    """A bare و or ي right after a consonant that carries no mark is the long vowel the
    table gives for it (ū, ī: نور nūr, جيل jīl). It stays the consonant where the script
    says so: before an alif or alif maqṣūrah (سياسة siyāsah, تقوى taqwá), and where it
    carries a mark of its own (its reading with the mark, as alone). A weak letter that
    opens a word counts as a consonant. The format has no look-behind, so each reading is a
    key of the consonant and what follows it."""
    consonants = [(mark, core) for mark, core in out.items()
                  if len(mark) == 1 and unicodedata.category(mark) == "Lo" and mark not in WEAK_LETTERS
                  and core and all(c not in VOWELS for c in unicodedata.normalize("NFC", core))]
    # A weak letter at a word's start is itself a consonant (يوسف yūsf, ويل wīl).
    consonants += [("%" + letter, out[letter]) for letter in WEAK_LETTERS if out.get(letter)]
    added = {}
    for letter, long_vowel in WEAK_LETTERS.items():
        consonant = out.get(letter)
        if not consonant:
            continue
        # What follows the weak letter, and the weak letter's reading there.
        readings = {"": long_vowel}
        for alif in ("\u0627", "\u0649"):
            if alif in out:
                readings[alif] = consonant + out[alif]
        for mark, core in out.items():
            if len(mark) > 1 and mark[0] == letter and "%" not in mark and all(
                    unicodedata.category(c) == "Mn" for c in mark[1:]):
                readings[mark[1:]] = core
        for mark, core in consonants:
            for after, reading in readings.items():
                added.setdefault(mark + letter + after, core + reading)
    for key, value in added.items():
        out.setdefault(key, value)
    return out


def folded_map(table_map, normalize):
    """The map as the table reads it after folding: the table folds each variant character
    to its canonical form before lookup, so a variant converts as its canonical character
    does, also inside a longer key ("Αἱ" holds for every variant of ἱ), and
    the variant's own entry, never reached, gives way (an accented vowel the table lists
    as a variant of the plain vowel loses its accent, as the samples have it). An empty
    canonical form drops the variant."""
    if not normalize:
        return table_map
    variants = {}
    for variant, canonical in normalize.items():
        if len(variant) == 1:
            variants.setdefault(canonical, []).append(variant)
    out = dict(table_map)
    for variant, canonical in sorted(normalize.items()):
        if canonical == "":
            out[variant] = ""
        elif canonical in table_map:
            out[variant] = table_map[canonical]
    for key, value in table_map.items():
        if len(key.strip("%")) < 2 or len(key) > 6:
            continue
        forms = [""]
        for c in key:
            forms = [f + v for f in forms for v in [c] + variants.get(c, [])]
            if len(forms) > 256:
                break
        if len(forms) > 256:
            continue
        for form in forms:
            if form != key and form not in table_map:
                out[form] = value
    return out


def composed_forms(table_map):
    """The map with each key also in its other canonical form (decomposed for a precomposed
    key, composed for a decomposed one): the conversion compares octets, and a text may come
    in either form ("ό" for "ό")."""
    out = dict(table_map)
    for key, value in table_map.items():
        core = key.strip("%")
        if not core:
            continue
        for form in (unicodedata.normalize("NFD", core), unicodedata.normalize("NFC", core)):
            if form != core:
                other = key.replace(core, form, 1)
                out.setdefault(other, value)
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
        # A target that holds "/" is written after an empty context form ("//" for "/"):
        # the format reads the text before the first "/" as the context form.
        target = "/" + value if "/" in value else value
        lines.append((len(core), start or end, src, notation(target)))
    if both_ends:
        notes.append("%s: %d whole-word keys left out" % (direction, both_ends))
    if section["ignore_ptn"]:
        notes.append("%s: %d pattern ignore rules left out (the format has no patterns)" % (direction, len(section["ignore_ptn"])))
    # Longest source first: the first mapping that fits wins. At equal lengths a key marked
    # for a word's start or end goes before the unmarked one (the table's "γκ%" before
    # "γκ", which would otherwise always win); then table order.
    order = {line: i for i, line in enumerate(lines)}
    lines.sort(key=lambda l: (-l[0], not l[1], order[l]))
    return ["%s=%s" % (src, tgt) for _, _, src, tgt in lines]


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
            notes.append("script to Latin: built into the program; hanja read by the sections below")
            continue
        if not t:
            continue
        section = t[d]
        label = "Latin to script" if d == "roman_to_script" else "script to Latin"
        if not section["map"] and d == "script_to_roman" and table_key in INVERTED and t["roman_to_script"]["map"]:
            section = {"map": inverted_map(t["roman_to_script"]["map"]), "ignore": [], "ignore_ptn": [], "hooks": []}
            notes.append("script to Latin: made from the Latin-to-script map, letters only: the consonants and the "
                         "vowels the script writes; a weak letter is the consonant at a word's start, before an "
                         "alif or with a mark of its own, the long vowel after a consonant; short vowels, a weak "
                         "letter after a consonant read as a consonant (qays) and the article's assimilation are "
                         "the cataloguer's (the table's own direction needs code: %s)" % ", ".join(t[d]["hooks"]))
        if not section["map"]:
            if section["hooks"]:
                notes.append("%s: needs code, left out (%s)" % (label, ", ".join(section["hooks"])))
            continue
        if section["hooks"]:
            if "greek.parse_numeral (begin_input_token)" in section["hooks"]:
                notes.append("%s: the numerals (hook greek.parse_numeral) are read by the program's Greek steps "
                             "from [GREEKNUMERALS] below" % label)
            else:
                notes.append("%s: hooks not run (%s)" % (label, ", ".join(section["hooks"])))
        if d == "script_to_roman":
            if "greek.parse_numeral (begin_input_token)" in section["hooks"]:
                section["map"] = greek_map(section["map"])
            section["map"] = composed_forms(folded_map(section["map"], t["normalize"]))
        body += mapping_lines(section, notes, label)
    if key == KOREAN_KEY:
        body += korean_sections()
    if t and "greek.parse_numeral (begin_input_token)" in t["script_to_roman"]["hooks"]:
        modern = table_key != "greek_classical"
        notes.append("[GREEKNUMERALS]: the values of the Greek alphabetic numerals" +
                     ("; [GREEKROUGHBREATHING]: beginnings of monotonic words that take the rough breathing, "
                      "each with the polytonic word it comes from (kept in tools/gen_romanization.py)" if modern else ""))
        body += greek_sections(modern)
    for n in notes:
        lines.append("# " + n)
    return "\n".join(lines + body) + "\n"


def greek_map(table_map):
    """The Greek map with two of the table's own rules carried through where its keys stop
    short: a capital digraph marked for a word's end ("Ντ%", which only a word's start can
    hold: the capital stands first) is marked for the start, as its small form is ("%ντ");
    and a diphthong whose second vowel carries the rough breathing (οἱ, εἱ, Οὑ) has its h
    before the diphthong, as the table gives it for αἱ, υἱ and οὑ."""
    out = {}
    for key, value in table_map.items():
        core = key.strip("%")
        if (key.endswith("%") and not key.startswith("%") and len(core) == 2
                and core[0].isupper() and core[1].islower() and "%" + core not in table_map):
            key = "%" + core
        out[key] = value
    rough = {"\u03B9": "\u1F31", "\u03C5": "\u1F51"}  # ι ἱ, υ ὑ
    diphthongs = {"\u03B9": "\u03B1\u03B5\u03BF\u03C5", "\u03C5": "\u03B1\u03B5\u03B7\u03BF\u03C9"}
    for second, firsts in diphthongs.items():
        for first in firsts:
            for letter in (first, first.upper()):
                plain = out.get(letter + second) or out.get(letter, "") + out.get(second, "")
                for vowel in (rough[second], rough[second].upper()) if letter.isupper() else (rough[second],):
                    key = letter + vowel
                    if key not in out and len(plain) >= 2:
                        out[key] = ("H" if letter.isupper() else "h") + plain[0].lower() + plain[1:]
    # A word in capitals holds its digraphs in capitals (ΟΥ, ΓΓ, ΝΤ): each reads as the
    # table reads the digraph (Ou, ng), its first letter a capital (the whole word is set
    # in capitals after).
    for key, value in list(out.items()):
        core = key.strip("%")
        if len(core) != 2 or not all("\u0391" <= c.upper() <= "\u03A9" for c in core) or not value:
            continue
        upper = key.replace(core, core.upper())
        if upper != key and upper not in out:
            out[upper] = value[0].upper() + value[1:]
    return out


# The Greek alphabetic numerals, which the table reads by code (a numeral is its letters
# followed by the numeral sign ʹ; ͵ before a letter counts thousands): the letters and the
# archaic ones (stigma, digamma, koppa, sampi) with their values.
GREEK_NUMERALS = (
    ("\u03B1", 1), ("\u03B2", 2), ("\u03B3", 3), ("\u03B4", 4), ("\u03B5", 5), ("\u03DB", 6), ("\u03DD", 6),
    ("\u03B6", 7), ("\u03B7", 8), ("\u03B8", 9), ("\u03B9", 10), ("\u03BA", 20), ("\u03BB", 30),
    ("\u03BC", 40), ("\u03BD", 50), ("\u03BE", 60), ("\u03BF", 70), ("\u03C0", 80), ("\u03DF", 90),
    ("\u03D9", 90), ("\u03C1", 100), ("\u03C3", 200), ("\u03C4", 300), ("\u03C5", 400), ("\u03C6", 500),
    ("\u03C7", 600), ("\u03C8", 700), ("\u03C9", 800), ("\u03E1", 900))

# Modern Greek in the monotonic spelling writes no breathings. The rough breathing the
# older spelling gives a word is romanized h all the same (Ελληνικό Hellēniko, Ίδρυμα
# Hidryma): beginnings of words that take it, lower case without accents, each with the
# word of the polytonic spelling it comes from. A word starting with υ always takes it, and
# so do the unaccented articles ο, η, οι, αι; those need no list. Left out: beginnings
# shared by words with the smooth breathing (ορ- ὅρος and ὄρος, ευρ- εὑρίσκω and Εὐρώπη,
# ηλ- ἥλιος and ἤλεκτρον, οδ- ὁδός and ὀδούς).
GREEK_ROUGH_BREATHING = (
    ("ελλην", "Ἕλλην, Ἑλληνικός"), ("ελλαδ", "Ἑλλάδα, Ἑλλάδος"), ("ελλας", "Ἑλλάς"), ("ιδρυ", "ἵδρυμα, ἱδρύω"),
    ("ιστορ", "ἱστορία"), ("ιστο", "ἱστός"), ("ιερ", "ἱερός, ἱερεύς"), ("ιππ", "ἵππος"), ("ικαν", "ἱκανός"),
    ("ιλαρ", "ἱλαρός"), ("ημερ", "ἡμέρα"), ("ημι", "ἡμι-"), ("ηλικ", "ἡλικία"), ("ηλιο", "ἥλιος"),
    ("ηλιακ", "ἡλιακός"), ("ηρακλ", "Ἡρακλῆς, Ἡράκλειον"), ("ηρω", "ἥρως, ἡρωικός"), ("ηγε", "ἡγέτης, ἡγεμών"),
    ("ηγουμ", "ἡγούμενος"), ("ηδον", "ἡδονή"), ("ησυχ", "ἡσυχία"), ("ενωσ", "ἕνωσις"), ("ηνωμ", "ἡνωμένος"),
    ("ενιαι", "ἑνιαῖος"), ("ενδεκα", "ἕνδεκα"), ("εταιρ", "ἑταιρεία"), ("εβδομ", "ἑβδομάς"), ("εκατ", "ἑκατόν"),
    ("εκαστ", "ἕκαστος"), ("επτα", "ἑπτά"), ("ερμην", "ἑρμηνεία"), ("εορτ", "ἑορτή"), ("εσπερ", "ἑσπέρα"),
    ("εστια", "ἑστία, ἑστιατόριον"), ("εαυτ", "ἑαυτός"), ("ελικ", "ἕλιξ, ἑλικόπτερον"), ("ελκ", "ἕλκω, ἕλκος"),
    ("ερπ", "ἕρπω, ἑρπετόν"), ("εως", "ἕως"), ("οδηγ", "ὁδηγός"), ("οδοιπ", "ὁδοιπορία"), ("ομαδ", "ὁμάδα, ὁμάς"),
    ("ομιλ", "ὁμιλία"), ("ομοσπονδ", "ὁμοσπονδία"), ("ομογεν", "ὁμογένεια"), ("ομολογ", "ὁμολογία"),
    ("ομοι", "ὅμοιος"), ("ομονοι", "ὁμόνοια"), ("ομηρ", "Ὅμηρος"), ("ολοκλ", "ὁλόκληρος"), ("ολικ", "ὁλικός"),
    ("οριζ", "ὁρίζω, ὁρίζων"), ("ορια", "ὅρια"), ("ορισ", "ὁρισμός"), ("ορμη", "ὁρμή"), ("οπλ", "ὅπλον"),
    ("οποι", "ὁποῖος"), ("οπως", "ὅπως"), ("οταν", "ὅταν"), ("οτι", "ὅτι"), ("ουτω", "οὕτως"),
    ("αγιο", "ἅγιος"), ("αγια", "ἁγία"), ("αγιω", "ἁγίων"), ("αγν", "ἁγνός"), ("αλιε", "ἁλιεία"),
    ("αλμυρ", "ἁλμυρός"), ("απλ", "ἁπλός"), ("αρμον", "ἁρμονία"), ("αρπ", "ἁρπάζω, Ἅρπυια"), ("αμαξ", "ἅμαξα"),
    ("αμαρτ", "ἁμαρτία"), ("αιμα", "αἷμα"), ("αιμο", "αἱμο-"), ("αιρε", "αἵρεσις"), ("ωρα", "ὥρα, ὡραῖος"), ("ωστε", "ὥστε"))


def greek_sections(modern):
    """The data of the built-in Greek steps: the numeral letters (both tables) and, for
    modern Greek, the beginnings of words that take the rough breathing.

    [GREEKNUMERALS]        a numeral letter (small) and its value
    [GREEKROUGHBREATHING]  a word's beginning (small, unaccented) that takes the rough breathing
    """
    out = ["[GREEKNUMERALS]"] + ["%s=%d" % kv for kv in GREEK_NUMERALS]
    if modern:
        out.append("[GREEKROUGHBREATHING]")
        out += ["%s=%s" % (stem, source.replace(" ", "_")) for stem, source in GREEK_ROUGH_BREATHING]
    return out


def korean_sections():
    """The readings that the built-in Korean conversion takes hanja by, from the public
    romanizer's Korean data (hook-data/korean/data.yml): sections the table format's
    reader keeps for the Korean conversion (any other reader passes them by).

    [KOREANHANJASURNAMES]  a surname in hanja, one or two characters, and its hangul
    [KOREANHANJAFORMS]     a variant hanja and the standard form it is read as
    [KOREANHANJAWORDS]     hanja words read otherwise than character by character
    [KOREANHANJAWORDSTART] a hanja's reading at the start of a word (initial sound law)
    [KOREANHANJAAFTERVOWEL] a hanja read one way after a consonant, another after a vowel
                           or ㄴ and at the start of a word ("렬/열")
    [KOREANHANJA]          a hanja's reading
    [KOREANWORDS]          a word or blank-separated phrase in hangul written as a whole
                           (proper names with their capitals, blanks and hyphens)
    [KOREANPROPERNOUNS]    a proper noun in hangul, whose romanized word takes a capital
                           (alone or before one of [KOREANPROPERNOUNSUFFIXES])
    [KOREANLWORDS]         a loanword whose first ㄹ is written l
    """
    path = os.path.join(DATA, "romanization", "hook-data", "korean", "data.yml")
    try:
        with open(path, encoding="utf-8") as f:
            data = yaml.safe_load(f) or {}
    except (OSError, yaml.YAMLError):
        return []
    out = ["[KOREANHANJASURNAMES]"]
    two = data.get("fkr181") or {}
    hangul_by_roman = {v: k for k, v in two.items() if all(0xAC00 <= ord(c) <= 0xD7A3 for c in k)}
    surnames = {}
    for k, v in two.items():
        if not all(0xAC00 <= ord(c) <= 0xD7A3 for c in k) and v in hangul_by_roman:
            surnames[k] = hangul_by_roman[v]
    for forms, reading in data.get("fkr001-002") or []:
        for form in forms:
            if not all(0xAC00 <= ord(c) <= 0xD7A3 for c in form):
                surnames.setdefault(form, reading)
    for k, v in (data.get("fkr182") or {}).items():
        surnames.setdefault(k, v)
    out += ["%s=%s" % kv for kv in sorted(surnames.items())]
    out.append("[KOREANHANJAFORMS]")
    out += ["%s=%s" % kv for kv in sorted((data.get("fkr142") or {}).items()) if kv[0] != kv[1]]
    out.append("[KOREANHANJAWORDS]")
    out += ["%s=%s" % kv for kv in sorted((data.get("fkr143") or {}).items())]
    out.append("[KOREANHANJAWORDSTART]")
    out += ["%s=%s" % (k.strip(), v.strip()) for k, v in sorted((data.get("fkr144") or {}).items())]
    # 列 烈 裂 劣 and 律 率 慄 栗: 렬 and 률 after a consonant other than ㄴ, 열 and 율 after
    # a vowel or ㄴ and at the start of a word ("열" before "/" is the first, then the second).
    out.append("[KOREANHANJAAFTERVOWEL]")
    out += ["%s=렬/열" % c for c in data.get("fkr172-175") or []]
    out += ["%s=률/율" % c for c in data.get("fkr176-179") or []]
    out.append("[KOREANHANJA]")
    readings = {}
    for n in [145, 146] + list(range(147, 171)):
        for k, v in (data.get("fkr%03d" % n) or {}).items():
            readings.setdefault(k, v)
    out += ["%s=%s" % kv for kv in sorted(readings.items())]
    out.append("[KOREANWORDS]")
    words = {}
    for n in ("fkr039", "fkr040"):
        for k, v in (data.get(n) or {}).items():
            words.setdefault(k.strip(), v.strip())
    out += ["%s=%s" % kv for kv in sorted(words.items())]
    out.append("[KOREANPROPERNOUNS]")
    countries = data.get("fkr119") or {}
    proper = set(countries.get("word") or []) | set(data.get("fkr120") or [])
    out += ["%s=1" % w.strip() for w in sorted(proper)]
    out.append("[KOREANPROPERNOUNSUFFIXES]")
    out += ["%s=1" % w.strip() for w in sorted(set(countries.get("suffix") or []))]
    out.append("[KOREANLWORDS]")
    out += ["%s=1" % w.strip() for w in sorted(set(w.strip() for w in data.get("fkr121") or []))]
    return out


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
