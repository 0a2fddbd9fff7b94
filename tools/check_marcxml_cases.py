#!/usr/bin/env python3
"""Reads small MARCXML documents, each holding one case, through marc_roundtrip and through
the peers, and compares the fields.

usage: check_marcxml_cases.py MARC_ROUNDTRIP

Each row of CASES is a document and what it asks: the fields that yaz-marcdump reads from it
(`yaz-marcdump -i marcxml -o line`; for a row whose document declares entities, from the
document xmllint --noent has expanded, as no peer reads a document type itself) and, where
MARC::File::XML reads the document (perl -MMARC::File::XML), the fields it reads, must be the
fields that marc_roundtrip --utf8 writes as ISO 2709 (listed by yaz-marcdump too), but for
what the row lets differ; the line marc_roundtrip tells on standard error must be there and
the text it must not tell must not. Exit status 1 when a row fails; a peer that is not
installed is left out and named.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

LEADER = "<leader>00000nz  a2200000n  4500</leader>"
HEAD = '<?xml version="1.0" encoding="UTF-8"?>\n'
SLIM = '<collection xmlns="http://www.loc.gov/MARC21/slim"><record>'
TAIL = "</record></collection>\n"
N1 = '<controlfield tag="001">n1</controlfield>'


def datafield(tag, subfields, ind="1 ", prefix=""):
    inner = "".join(f'<{prefix}subfield code="{c}">{t}</{prefix}subfield>' for c, t in subfields)
    return f'<{prefix}datafield tag="{tag}" ind1="{ind[0]}" ind2="{ind[1]}">{inner}</{prefix}datafield>'


def utf8(text):
    return text.encode("utf-8")


# name, document, told (a text of standard error), not told, whether the fields are compared
# with runs of blanks made one, whether the document's entities are expanded for the peers
# first, and the peers compared (None: none, the row checks what is told and that nothing
# external was read).
BOTH = ("yaz-marcdump", "MARC::File::XML")
CASES = [
    ("control tag in a data field (danMARC 001 $a $f)",
     utf8(HEAD + SLIM + LEADER + datafield("001", [("a", "a00001508"), ("f", "a")], "00")
          + datafield("100", [("a", "Smith, John")]) + TAIL),
     "Field 001: a data field element with a control field's tag; its indicators and 2 subfields were kept",
     None, False, False, ("yaz-marcdump",)),  # MARC::File::XML keeps "0" of it
    ("entity of the internal document type subset",
     utf8(HEAD + '<!DOCTYPE collection [<!ENTITY pub "Verlag &#38;#38; Co.">]>\n' + SLIM + LEADER + N1
          + datafield("670", [("a", "&pub;, 1999")], "  ") + TAIL),
     None, "not well formed", False, True, BOTH),
    ("external entity not loaded",
     utf8(HEAD + '<!DOCTYPE collection [<!ENTITY ext SYSTEM "file:///etc/hostname">]>\n' + SLIM + LEADER + N1
          + datafield("670", [("a", "Before &ext; after")], "  ") + TAIL),
     'an external entity ("file:///etc/hostname"); it was not read', None, False, False, None),
    ("UTF-16 with a byte-order mark",
     (HEAD.replace("UTF-8", "UTF-16") + SLIM + LEADER + N1 + datafield("100", [("a", "M\u00fcller, J\u00fcrgen")])
      + datafield("670", [("a", "\U0001D11E clef")], "  ") + TAIL).encode("utf-16"),
     None, None, False, False, BOTH),
    ("UTF-16 big-endian without a byte-order mark",
     (HEAD.replace("UTF-8", "UTF-16") + SLIM + LEADER + N1 + datafield("100", [("a", "\u0141\u00f3d\u017a")]) + TAIL)
     .encode("utf-16-be"),
     None, None, False, False, BOTH),
    ("declared ISO-8859-1",
     (HEAD.replace("UTF-8", "ISO-8859-1") + SLIM + LEADER + N1 + datafield("100", [("a", "M\u00fcller, J\u00fcrgen")])
      + TAIL).encode("latin-1"),
     None, "not UTF-8", False, False, BOTH),
    ("subfield in no namespace inside a slim data field",
     utf8(HEAD + '<marc:collection xmlns:marc="http://www.loc.gov/MARC21/slim"><marc:record>'
          + LEADER.replace("leader", "marc:leader") + N1.replace("controlfield", "marc:controlfield")
          + '<marc:datafield tag="100" ind1="1" ind2=" "><marc:subfield code="a">Smith, John,</marc:subfield>'
            '<subfield code="d">1950-</subfield></marc:datafield></marc:record></marc:collection>\n'),
     "Field 100: a subfield element in no namespace was read as the field's subfield.", None, False, False, BOTH),
    ("runs of blanks in a field that changed",
     utf8(HEAD + SLIM + LEADER + N1 + datafield("670", [("a", "Caf\u00e9  noir,  1999")], "  ") + TAIL),
     "Field 670: runs of blanks were made one.", None, True, False, BOTH),
    ("runs of blanks in a field that did not change",
     utf8(HEAD + SLIM + LEADER + N1 + datafield("670", [("a", "Cafe  noir,  1999")], "  ") + TAIL),
     None, "runs of blanks", False, False, BOTH),
]

PERL = r'''
use MARC::File::XML (BinaryEncoding => "utf8", RecordFormat => "MARC21");
binmode STDOUT, ":utf8";
my $file = MARC::File::XML->in($ARGV[0]);
while (my $r = eval { $file->next }) {
    print $r->leader, "\n";
    for my $f ($r->fields) {
        if ($f->is_control_field) { print $f->tag, " ", $f->data, "\n"; next }
        print $f->tag, " ", $f->indicator(1), $f->indicator(2),
              join("", map { " \$" . $_->[0] . " " . $_->[1] } $f->subfields), "\n";
    }
    print "\n";
}
'''


def listing(text, blanks):
    """The fields of a line listing, leader and the fields the reader adds (005, 008) left out."""
    out = []
    for line in unicodedata.normalize("NFD", text.decode("utf-8", "replace")).split("\n"):
        if not line.strip() or line.startswith("<!--") or re.match(r"^\d{5}", line):
            continue
        if line[:3] in ("005", "008"):
            continue
        line = line.rstrip()
        if blanks:
            line = line[:6] + re.sub(" {2,}", " ", line[6:])
        out.append(line)
    return out


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    driver = sys.argv[1]
    yaz = shutil.which("yaz-marcdump")
    xmllint = shutil.which("xmllint")
    perl = shutil.which("perl")
    if not yaz:
        print("check_marcxml_cases: skipped: yaz-marcdump is not installed")
        return 0
    if perl and subprocess.run([perl, "-MMARC::File::XML", "-e", "1"], capture_output=True).returncode != 0:
        print("MARC::File::XML is not installed: its reading is left out")
        perl = None
    failed = False
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    with tempfile.TemporaryDirectory() as work:
        for number, (name, document, told, not_told, blanks, expand, compared) in enumerate(CASES, 1):
            path = os.path.join(work, f"case{number}.xml")
            with open(path, "wb") as f:
                f.write(document)
            run = subprocess.run([driver, "--utf8", path], capture_output=True, timeout=300, env=env)
            iso = os.path.join(work, f"case{number}.mrc")
            with open(iso, "wb") as f:
                f.write(run.stdout)
            ours = listing(subprocess.run([yaz, "-o", "line", iso], capture_output=True).stdout, blanks)
            errors = run.stderr.decode("utf-8", "replace")
            peer_input = path
            if expand:
                if not xmllint:
                    print(f"{name}: skipped (xmllint is not installed)")
                    continue
                peer_input = os.path.join(work, f"case{number}.expanded.xml")
                with open(peer_input, "wb") as f:
                    f.write(subprocess.run([xmllint, "--noent", "--nonet", path], capture_output=True).stdout)
            peers = {} if compared is None else {"yaz-marcdump": listing(subprocess.run([yaz, "-i", "marcxml", "-o", "line", peer_input],
                                                            capture_output=True).stdout, blanks)}
            if perl and compared and "MARC::File::XML" in compared:
                read = subprocess.run([perl, "-e", PERL, peer_input], capture_output=True)
                if read.returncode == 0 and read.stdout.strip():
                    peers["MARC::File::XML"] = listing(read.stdout, blanks)
            problems = []
            if run.returncode != 0:
                problems.append(f"marc_roundtrip exit {run.returncode}")
            for peer, fields in peers.items():
                if fields != ours:
                    problems.append(f"{peer} reads {fields}, marc_roundtrip writes {ours}")
            if told and told not in errors:
                problems.append(f"not told: {told}")
            if not_told and not_told in errors:
                problems.append(f"told, wrongly: {not_told}")
            if b"hostname" in document and open("/etc/hostname", "rb").read().strip() in run.stdout:
                problems.append("the external entity was loaded")
            failed = failed or bool(problems)
            print(f"{name}: {' and '.join(peers) or 'what is told'}{' FAILS' if problems else ' agree'}")
            for problem in problems:
                print("    " + problem)
            if problems and errors.strip():
                print("    told: " + errors.strip().replace("\n", "\n          ")[:800])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
