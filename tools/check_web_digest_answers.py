#!/usr/bin/env python3
"""Runs web_digest against damaged answers of the loopback web double, one look-up a row,
and checks the outcome the cataloguer would see: either the text is kept as text, or the
service and the reason are named in the one wording of every road ("... gave no usable
answer (REASON); nothing was taken from it.") and the record is written back unchanged.

usage: check_web_digest_answers.py WEB_DIGEST WEB_DOUBLE ROUTES RECORD

ROUTES is tests/fixtures/web/hostile/answers_routes.json: each case's answers under a path
of its own, which the row's --service points at. RECORD is a personal-name authority with
an LCCN (the VIAF digestion passes over the LC contributor of such a record); a row's
"@NAME" reads the record NAME beside it instead. The runs
keep to a settings folder of their own. Exit status 1 on any difference.
"""
import os
import subprocess
import sys
import tempfile

NOTHING = "; nothing was taken from it."

# The services a Wikidata digestion reaches besides Wikidata (the national library's linked
# data for the LCCNs of places, Wikipedia), kept on the double, where nothing answers them.
LOOPBACK_ONLY = ["--service", "LcLinkedData={base}/no-lc", "--service", "Wikipedia={base}/no-wikipedia"]

# (name, arguments, the failure line or None, lines that must be among the added fields:
# "~" a part of one of them, "!~" a part none of them holds, "said:" a line of standard
# error, "said~" a part of one, "said!~" a part none of them holds)
CASES = [
    ("CERL, a double dagger inside the name", ["--service", "CerlSru={base}/cerl-dagger", "--source", "CERL",
                                              "--text", "cnp00099001"],
     None, ["+ 400 1  $aAr\u2021zago, Jac\u2021zques$d1790-1855"]),
    ("CERL, a reference no table resolves", ["--service", "CerlSru={base}/cerl-bogus", "--source", "CERL",
                                            "--text", "cnp00099001"],
     "The CERL Thesaurus gave no usable answer (the answer holds an entity reference no table resolves)", []),
    ("Canadian names, an escaped terminator", ["--service", "CanadianNames={base}/canadian-escape", "--source",
                                              "CanGeog", "--immediate", "10", "--text", "FBTQA"],
     "Canadian geographical names gave no usable answer (the answer holds record structure characters)", []),
    ("MeSH, an escaped terminator", ["--service", "Mesh={base}/mesh-escape/mesh", "--source", "MESH",
                                    "--immediate", "10", "--text", "D099001"],
     "MeSH gave no usable answer (the answer holds record structure characters)", []),
    ("AAT, references to NUL and a delimiter", ["--service", "Getty={base}/aat-bogus", "--source", "AAT",
                                               "--immediate", "10", "--text", "300099001"],
     "The Getty vocabularies gave no usable answer (the answer holds an entity reference no table resolves)", []),
    # XML's "&amp;" is the ampersand: decoded, never copied as it stands (the field may
    # go on with the $0 the validator adds).
    ("AAT, an ampersand in the label", ["--service", "Getty={base}/aat-amp", "--source", "AAT",
                                       "--immediate", "10", "--text", "300099001"],
     None, ["~+ 372    $aquill pens & nibs$2aat"]),
    ("Wikidata, an escaped delimiter in a label", ["--service", "Wikidata={base}/wikidata-escape", "--source",
                                                  "Wikidata", "--text", "Q646148"],
     "Wikidata gave no usable answer (the answer holds record structure characters)", []),
    ("VIAF, a Latin-1 page labelled UTF-8", ["--service", "Viaf={base}/viaf-latin1", "--source", "VIAF",
                                            "--text", "17281333"],
     "VIAF gave no usable answer (a page declared UTF-8 whose text is not UTF-8)", []),
    ("VIAF, a damaged VIAF ID", ["--service", "Viaf={base}/viaf-id", "--source", "VIAF", "--text", "17281333"],
     "VIAF gave no usable answer (a VIAF ID that is not a cluster number)", []),
    # A double dagger inside a name of a view is text: the BNF variant "Ar‡zago,
    # Jacques-Étienne" stays one name among the 670's variants, no subfield made of it
    # ("~": a part of the added line, whose date is the day's).
    ("VIAF, a double dagger inside a name of a view", ["--service", "Viaf={base}/viaf-dagger", "--source", "VIAF",
                                                      "--text", "17281333"],
     None, ["~$b(lang. code: fre; country: France; born: 1790-03-10; died: 1855-01; preferred: Arago, Jacques "
            "1790-1855; variant: Arago, Jacques 1790-1855; Ar\u2021zago, Jacques-"]),
    # A record without an LCCN: the ISNI view is read. Its "‡z" inside a personal name is
    # named with the name it stands in; the "‡z" inside a script element is no text.
    ("VIAF, a script and a double dagger z in the ISNI view", ["--service", "Viaf={base}/viaf-script", "--source",
                                                               "VIAF", "--text", "17281333", "@arago.mrc"],
     None, ["said:Digest VIAF information: A VIAF source view's 400 holds \u2021z, which a name heading has no "
            "place for; the mark is kept as the name's text: $aArago, J. \u2021z DAG", "!~SCR", "said!~SCR"]),
    # A latitude lies within -90..90: one of 28 digits is named with its value, no 034 made.
    ("TGN, a latitude of 28 digits", ["--service", "Getty={base}/tgn-latitude", "--service", "GettyAnswers={base}",
                                     "--source", "TGN", "--build670", "--text", "1028772"],
     "The Getty vocabularies gave no usable answer (a latitude out of range: 5383333300000000000000000000)", []),
    ("ULAN, an answer about another person", ["--service", "Getty={base}/ulan-other", "--service",
                                             "GettyAnswers={base}", "--source", "ULAN", "--build670", "--text", "500099001"],
     "The Getty vocabularies gave no usable answer (an answer about ulan 500099002 where ulan 500099001 was asked "
     "for)", []),
    # Every look-up takes an answer only about what it asked, and names the other.
    ("Canadian names, an answer about another name", ["--service", "CanadianNames={base}/canadian-other", "--source",
                                                     "CanGeog", "--immediate", "10", "--text", "FBTQA"],
     "Canadian geographical names gave no usable answer (an answer about FBTQB where FBTQA was asked for)", []),
    ("MeSH, an answer about another descriptor", ["--service", "Mesh={base}/mesh-other/mesh", "--source", "MESH",
                                                 "--immediate", "10", "--text", "D099001"],
     "MeSH gave no usable answer (an answer about D099002 where D099001 was asked for)", []),
    ("CERL, an answer about another entity", ["--service", "CerlSru={base}/cerl-other", "--source", "CERL",
                                             "--text", "cnp00099001"],
     "The CERL Thesaurus gave no usable answer (an answer about cnp00099002 where cnp00099001 was asked for)", []),
    ("AAT, an answer about another concept", ["--service", "Getty={base}/aat-other", "--source", "AAT",
                                             "--immediate", "10", "--text", "300099001"],
     "The Getty vocabularies gave no usable answer (an answer about aat 300099002 where aat 300099001 was asked "
     "for)", []),
    # A value of another JSON type than the one read is named, not passed over in silence.
    ("Canadian names, a name that is a number", ["--service", "CanadianNames={base}/canadian-type", "--source",
                                                "CanGeog", "--immediate", "10", "--text", "FBTQA"],
     "Canadian geographical names gave no usable answer (a value of the wrong type: \"name\" is a number where a "
     "text was expected)", []),
    ("ULAN, a label that is a number", ["--service", "Getty={base}/ulan-type", "--service", "GettyAnswers={base}",
                                       "--source", "ULAN", "--immediate", "10", "--text", "500099001"],
     "The Getty vocabularies gave no usable answer (a value of the wrong type: \"value\" is a number where a text "
     "was expected (in \"Object\"))", []),
    ("Wikidata, a latitude that is a text", ["--service", "Wikidata={base}/wikidata-latitude-text", *LOOPBACK_ONLY,
                                            "--source", "Wikidata", "--text", "Q513"],
     "Wikidata gave no usable answer (a latitude that is not a number: north)", []),
    # A time value that is a number is no time value: the box says so, the date of birth is
    # neither in the 046 nor cited, and the rest is taken.
    ("Wikidata, a time that is a number", ["--service", "Wikidata={base}/wikidata-time-number", *LOOPBACK_ONLY,
                                          "--source", "Wikidata", "--text", "Q646148"],
     None, ["+ 046    $g2016-12-31$2edtf", "!~date of birth", "said:Process Wikidata: The date of birth 1939 is not "
            "offered as 046 $f: a time value that is not of Wikidata's form (1939)."]),
    ("MeSH, a label that is an array", ["--service", "Mesh={base}/mesh-type/mesh", "--source", "MESH",
                                       "--immediate", "10", "--text", "D099001"],
     "MeSH gave no usable answer (a value of the wrong type: \"@value\" is an array where a text was expected)", []),
    # A damaged language code makes no 377, and the list says why; the rest is taken.
    ("CERL, a damaged language", ["--service", "CerlSru={base}/cerl-language", "--source", "CERL",
                                 "--text", "cnp00099001"],
     None, ["~$aArago, Jacques E\u0301tienne Victor,$d1790-1855", "!~377",
            "said:Translate CERL data: The CERL Thesaurus gave a language that is no language code (101 $a "
            "\"fr?\"); no 377 was made of it."]),
    # RFC 7303: the media type's charset comes before the XML declaration; without one, a
    # byte order mark tells UTF-16. Each answer reads "Étienne" (decomposed, as the record keeps
    # it), never "Ã" and a C1 control.
    ("CERL, a declaration of ISO-8859-1 in a UTF-8 answer",
     ["--service", "CerlSru={base}/cerl-latin1-declared", "--source", "CERL", "--text", "cnp00099001"],
     None, ["~$aArago, Jacques E\u0301tienne Victor,$d1790-1855", "!~\u00c3"]),
    ("CERL, a UTF-16 answer labelled so",
     ["--service", "CerlSru={base}/cerl-utf16", "--source", "CERL", "--text", "cnp00099001"],
     None, ["~$aArago, Jacques E\u0301tienne Victor,$d1790-1855"]),
    ("CERL, a UTF-16 answer with its byte order mark alone",
     ["--service", "CerlSru={base}/cerl-utf16-unlabelled", "--source", "CERL", "--text", "cnp00099001"],
     None, ["~$aArago, Jacques E\u0301tienne Victor,$d1790-1855"]),
    ("GeoNames, a declaration of ISO-8859-1 in a UTF-8 answer",
     ["--service", "GeoNames={base}/geonames-latin1-declared", "--service", "Wikipedia={base}/no-wikipedia",
      "--source", "GeoNames", "--text", "5122432", "@gazetteer.mrc"],
     None, ["+ 451    $a\u0418\u0442\u0430\u043a\u0430 (Va.)", "!~\u00d0",
            "said:Wikipedia has nothing at this address (HTTP status 404); nothing was taken from it."]),
    ("AAT, a declaration of ISO-8859-1 in a UTF-8 answer",
     ["--service", "Getty={base}/aat-latin1-declared", "--source", "AAT", "--immediate", "10", "--text", "300099001"],
     None, ["~+ 372    $apapier-ma\u0302che\u0301$2aat", "!~\u00c3"]),
    ("LC linked data, a MARCXML declaration of ISO-8859-1 in a UTF-8 answer",
     ["--service", "LcLinkedData={base}/lc-latin1-declared", "--source", "LINKEDLC", "--immediate", "4",
      "--text", "{base}/authorities/names/n00000103.html"],
     None, ["~+ 370    $aMalmo\u0308 (Sweden)$2naf", "!~\u00c3"]),
    ("Wikipedia, an export declaring ISO-8859-1 in a UTF-8 answer",
     ["--service", "Wikipedia={base}/wikipedia-latin1-declared", "--source", "Wikipedia",
      "--text", "https://en.wikipedia.org/wiki/Blue_Train_(album)"],
     None, ["+ 368    $aMu\u0301sica popular brasileira", "!~\u00c3"]),
    # Wikidata's years before the common era are one more than ISO 8601's (44 BCE is
    # -0043, 100 BCE -0099); a Julian day is written as its Gregorian day (the Ides of
    # March, 44 BCE, are 13 March in the Gregorian calendar). A negative year takes its
    # month and day in EDTF as any year does ('-1985' is the EDTF's own negative calendar
    # year, '1985-04-12' its day): the day and the month are written, and no box says
    # anything was left out. The 670 cites what Wikidata says, in words.
    ("Wikidata, a year and a Julian day before the common era",
     ["--service", "Wikidata={base}/wikidata-bce-julian", *LOOPBACK_ONLY,
      "--source", "Wikidata", "--text", "Q646148"],
     None, ["+ 046    $f-0099$g-0043-03-13$2edtf", "~date of birth: 100 BC;",
            "~date of death: March 15, 44 BC (Julian calendar);", "said!~the year alone"]),
    ("Wikidata, a day and a month before the common era",
     ["--service", "Wikidata={base}/wikidata-bce-day-month", *LOOPBACK_ONLY,
      "--source", "Wikidata", "--text", "Q646148"],
     None, ["+ 046    $f-0043-03-15$g-0043-03$2edtf", "~date of birth: March 15, 44 BC;",
            "~date of death: March 44 BC;", "said!~the year alone"]),
    # Precision 7 and 8: the 19th century is 18XX (LC's 046 practice), a decade its digits
    # and X; the 670 names the century and the decade, not the timestamp's year.
    ("Wikidata, a century and a decade",
     ["--service", "Wikidata={base}/wikidata-century-decade", *LOOPBACK_ONLY,
      "--source", "Wikidata", "--text", "Q646148"],
     None, ["+ 046    $f18XX$g193X$2edtf", "~date of birth: 19th century;", "~date of death: 1930s;",
            "!~1801", "!~1930-00"]),
    # Julian 23 April 1564 and 1616 are Gregorian 3 May (ten days apart after 1500).
    ("Wikidata, Julian days after the Gregorian reform",
     ["--service", "Wikidata={base}/wikidata-julian-1616", *LOOPBACK_ONLY,
      "--source", "Wikidata", "--text", "Q646148"],
     None, ["+ 046    $f1564-05-03$g1616-05-03$2edtf", "~date of birth: April 23, 1564 (Julian calendar);",
            "~date of death: April 23, 1616 (Julian calendar);"]),
    # Only a trailing span of years leaves an alias or a description; other parentheses
    # are the text's own.
    ("Wikidata, aliases and a description with parentheses",
     ["--service", "Wikidata={base}/wikidata-aliases-parentheses", *LOOPBACK_ONLY,
      "--source", "Wikidata", "--text", "Q646148"],
     None, ["~alias: Christophersen, Henning (Danish politician), He (fl. 1650) Henning Christophersen,",
            "~Danish politician,", "!~(1939-2016)"]),
    # A coordinate's precision in degrees decides its decimals: 1, 0.1 and 0.0001 degree.
    ("Wikidata, a coordinate known to a degree",
     ["--service", "Wikidata={base}/wikidata-coordinate-1", *LOOPBACK_ONLY,
      "--source", "Wikidata", "--text", "Q513"],
     None, ["+ 034    $d087$e087$f028$g028$2other", "~(latitude: 028; longitude: 087;"]),
    ("Wikidata, a coordinate known to a tenth of a degree",
     ["--service", "Wikidata={base}/wikidata-coordinate-0.1", *LOOPBACK_ONLY,
      "--source", "Wikidata", "--text", "Q513"],
     None, ["+ 034    $d086.9$e086.9$f028.0$g028.0$2other"]),
    ("Wikidata, a coordinate known to a ten-thousandth of a degree",
     ["--service", "Wikidata={base}/wikidata-coordinate-0.0001", *LOOPBACK_ONLY,
      "--source", "Wikidata", "--text", "Q513"],
     None, ["+ 034    $d086.9253$e086.9253$f027.9881$g027.9881$2other"]),
]


def main():
    driver, double, routes, record = sys.argv[1:5]
    with open(record, "rb") as f:
        original = f.read()
    failures = []
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"), HOME=work)
        server = subprocess.Popen([sys.executable, double, "0", routes], stdout=subprocess.PIPE)
        try:
            base = "http://127.0.0.1:%d" % int(server.stdout.readline())
            for name, arguments, failure, kept in CASES:
                args = [a.replace("{base}", base) for a in arguments]
                # "@NAME": the row's own record, beside RECORD.
                own = [a for a in args if a.startswith("@")]
                args = [a for a in args if not a.startswith("@")]
                row_record = os.path.join(os.path.dirname(record), own[0][1:]) if own else record
                with open(row_record, "rb") as f:
                    original = f.read()
                done = subprocess.run([driver, *args, row_record], env=env, stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, timeout=120)
                said = done.stderr.decode("utf-8", "replace").splitlines()
                added = [line for line in said if line.startswith("+ ")]
                if failure is not None:
                    if failure + NOTHING not in said:
                        failures.append("%s: no line %r in %r" % (name, failure + NOTHING, said))
                    if added:
                        failures.append("%s: fields added after a refused answer: %r" % (name, added))
                    if done.stdout and done.stdout != original:
                        failures.append("%s: the record written back differs from the one read" % name)
                    if any(l.endswith(NOTHING) and l != failure + NOTHING for l in said):
                        failures.append("%s: another failure line as well: %r" % (name, said))
                else:
                    for line in kept:
                        if line.startswith("said!~"):
                            if any(line[6:] in l for l in said):
                                failures.append("%s: a line holds %r: %r" % (name, line[6:], said))
                        elif line.startswith("said:"):
                            if line[5:] not in said:
                                failures.append("%s: no line %r in %r" % (name, line[5:], said))
                        elif line.startswith("said~"):
                            if not any(line[5:] in l for l in said):
                                failures.append("%s: no line holding %r in %r" % (name, line[5:], said))
                        elif line.startswith("!~"):
                            if any(line[2:] in a for a in added):
                                failures.append("%s: an added field holds %r: %r" % (name, line[2:], added))
                        elif line.startswith("~"):
                            if not any(line[1:] in a for a in added):
                                failures.append("%s: no added field holding %r in %r" % (name, line[1:], added))
                        elif line not in added:
                            failures.append("%s: no added field %r in %r" % (name, line, added))
                    expected = {line[5:] for line in kept if line.startswith("said:")}
                    if any(l.endswith(NOTHING) and l not in expected for l in said):
                        failures.append("%s: a failure was said: %r" % (name, said))
        finally:
            server.terminate()
            server.wait()
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
