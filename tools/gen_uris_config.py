#!/usr/bin/env python3
"""Writes config/URIsAndMore.cfg: the URI rules for 024 identifiers, the $2 codes of the
web sources of the Web tab, the URI stems of the $2 codes and the Wikidata properties whose
values are identifiers of each source.

Sources (give the shared data folder as the first argument):
  codelists/identifier-sources.tsv       the $2 codes (a code is written when listed, or
                                         when the program's own lists name it: see NAMED)
  vocabularies/wikidata-properties.tsv   the properties, matched by their exact label
Every URI template below carries where its form comes from (the SOURCE column): a real
answer of the service in the shared data (web/...), the address form the program's own
digester of that service reads, or the form the service publishes for its identifiers.

Which sources: every default 024 source of the heading types (personal: wikidata isni
orcid viaf gettyulan worldcat cerl; corporate: wikidata viaf isni; geographic: wikidata
worldcat geonames gettytgn; titles: wikidata viaf worldcat musicbrainz bbcth dbpedia
fast), the source whose pages the 024 inspection checks (musicb), and every Web-tab
source that gives an identifier (AAT, Canadian names, CERL, Find a Grave, GeoNames, GNIS,
LC linked data, MeSH, OpenVivo's ORCID, TGN, ULAN, VIAF, Wikidata).
"""
import csv
import sys
from shared_data import data_dir
from pathlib import Path

# Short code of a Web-tab source -> its $2 code.
EXTERNAL = [
    ("AAT", "gettyaat"), ("CanGeog", "cgndb"), ("CERL", "cerl"), ("FindAGrave", "findagr"),
    ("GeoNames", "geonames"), ("GNIS", "gnis"), ("LINKEDLC", "lccn"), ("MESH", "mesh"),
    ("OpenVivo", "orcid"), ("TGN", "gettytgn"), ("ULAN", "gettyulan"), ("VIAF", "viaf"),
    ("Wikidata", "wikidata"),
]

# Codes the program's lists name that the LC list of identifier sources lacks: the
# default sources of name-title headings call MusicBrainz "musicbrainz" (the LC code is
# "musicb", which the 024 inspection uses) and name DBpedia, which has no LC code.
NAMED = {"musicbrainz", "dbpedia"}

# (code, property label or None, quit on first, rule groups, source of the templates);
# a group is (property label or None, [rules]); a rule is (verify, text pattern, tag
# pattern, subfield, URI template).
# An identifier says nothing of its kind: a name heading takes the artist's address, a
# uniform title the work's (the Wikidata digestion goes by the property instead). No page
# is fetched to tell them apart: the published addresses are not service settings.
MUSICBRAINZ_GROUPS = [
    ("MusicBrainz artist ID", [("False", "*", "10X", "$1", "https://musicbrainz.org/artist/*"),
                               ("False", "*", "11X", "$1", "https://musicbrainz.org/artist/*")]),
    ("MusicBrainz work ID", [("False", "*", "130", "$1", "https://musicbrainz.org/work/*")]),
]
MUSICBRAINZ_SOURCE = ("MusicBrainz entity pages, https://musicbrainz.org/<entity type>/<MBID> (the form the "
                      "service's own pages and web service use)")
TABLE = [
    ("bbcth", False, [("BBC Things ID", [("False", "*", "XXX", "$1", "https://www.bbc.co.uk/things/*")])],
     "the BBC Things home page the LC list gives for the code (http://www.bbc.co.uk/things/), an identifier "
     "after it"),
    ("cerl", False, [("CERL Thesaurus ID", [("False", "cnp*", "1XX", "$1", "https://data.cerl.org/thesaurus/*")])],
     "the record address the program's CERL digestion reads (https://data.cerl.org/thesaurus/cnp...), "
     "CERL's linked-data URIs"),
    ("cgndb", False, [(None, [("False", "*", "151", "$1",
                               "https://geogratis.gc.ca/services/geoname/en/geonames/*")])],
     "the record address the program's Canadian geographical names digestion reads "
     "(/services/geoname/en/geonames/<key>)"),
    ("dbpedia", False, [(None, [("False", "*", "XXX", "$1", "http://dbpedia.org/resource/*")])],
     "DBpedia resource URIs (http://dbpedia.org/resource/<English Wikipedia title>)"),
    ("fast", False, [("FAST ID", [("False", "*", "XXX", "$0", "http://id.worldcat.org/fast/*")])],
     "OCLC's FAST linked data service, base URL http://id.worldcat.org/fast (OCLC developer documentation)"),
    ("findagr", False, [("Find A Grave memorial ID",
                         [("False", "*", "100", "$1", "https://www.findagrave.com/memorial/*")])],
     "the memorial page address the program's Find a Grave digestion reads (/memorial/<number>)"),
    ("geonames", False, [("GeoNames ID", [("False", "*", "151", "$1", "http://sws.geonames.org/*/")])],
     "shared data web/geonames/5122432.about.rdf (rdf:about http://sws.geonames.org/5122432/)"),
    ("gettyaat", False, [("Art & Architecture Thesaurus ID",
                          [("False", "*", "XXX", "$0", "http://vocab.getty.edu/aat/*")])],
     "shared data web/getty/aat/300265560.json (http://vocab.getty.edu/aat/300265560)"),
    ("gettytgn", False, [("Getty Thesaurus of Geographic Names ID",
                          [("False", "*", "151", "$0", "http://vocab.getty.edu/tgn/*")])],
     "shared data web/getty/tgn/1028772.json (http://vocab.getty.edu/tgn/1028772)"),
    ("gettyulan", False, [("Union List of Artist Names ID",
                           [("False", "*", "1XX", "$0", "http://vocab.getty.edu/ulan/*")])],
     "shared data web/getty/ulan/500026846.truncated.json (http://vocab.getty.edu/ulan/500026846)"),
    ("gnis", False, [("GNIS ID", [("False", "*", "151", "$1",
                                   "https://edits.nationalmap.gov/apps/gaz-domestic/public/summary/*")])],
     "the GNIS feature summary pages of the service the program's GNIS entry launches "
     "(edits.nationalmap.gov/apps/gaz-domestic/public/...)"),
    ("isni", False, [("ISNI", [("False", "*", "XXX", "$1", "https://isni.org/isni/*")])],
     "shared data web/viaf/102333412.rdf.xml (schema:sameAs isni.org/isni/0000000121029695)"),
    ("lccn", False, [("Library of Congress authority ID", [
        ("False", "n*", "XXX", "$0", "http://id.loc.gov/authorities/names/*"),
        ("False", "sh*", "XXX", "$0", "http://id.loc.gov/authorities/subjects/*"),
        ("False", "gf*", "XXX", "$0", "http://id.loc.gov/authorities/genreForms/*"),
        ("False", "mp*", "XXX", "$0", "http://id.loc.gov/authorities/performanceMediums/*"),
    ])], "shared data web/lc/marcxml and web/lc/madsrdf (http://id.loc.gov/authorities/<scheme>/<LCCN>)"),
    ("mesh", False, [("MeSH descriptor ID", [("False", "D*", "XXX", "$0", "https://id.nlm.nih.gov/mesh/*")])],
     "the record address the program's MeSH digestion reads (https://id.nlm.nih.gov/mesh/D...)"),
    ("musicb", True, MUSICBRAINZ_GROUPS, MUSICBRAINZ_SOURCE),
    ("musicbrainz", True, MUSICBRAINZ_GROUPS, MUSICBRAINZ_SOURCE),
    ("orcid", False, [("ORCID iD", [("False", "*", "1XX", "$1", "https://orcid.org/*")])],
     "the iD URI ORCID publishes (https://orcid.org/ and the sixteen-character iD); the LC list gives "
     "https://info.orcid.org/ for the code"),
    ("viaf", False, [("VIAF ID", [("False", "*", "XXX", "$1", "http://viaf.org/viaf/*")])],
     "shared data web/viaf/102333412.rdf.xml (http://viaf.org/viaf/89599270)"),
    ("wikidata", False, [(None, [("False", "Q*", "XXX", "$1", "http://www.wikidata.org/entity/*")])],
     "shared data web/wikidata/Q513.json (http://www.wikidata.org/entity/Q513)"),
    ("worldcat", False, [(None, [("False", "*", "XXX", "$1", "https://id.oclc.org/worldcat/entity/*")])],
     "the WorldCat Entities address the LC list gives for the code (https://id.oclc.org/worldcat/entity); "
     "no property: the vocabulary's \"WorldCat Identities ID\" holds identifiers of another kind"),
]

# URI stem -> $2 code, longest stems of a host first (the first stem met wins).
STEMS = [
    ("viaf.org/viaf/", "viaf"), ("www.wikidata.org/entity/", "wikidata"), ("isni.org/isni/", "isni"),
    ("sws.geonames.org/", "geonames"), ("vocab.getty.edu/aat/", "gettyaat"), ("vocab.getty.edu/tgn/", "gettytgn"),
    ("vocab.getty.edu/ulan/", "gettyulan"), ("id.loc.gov/authorities/names/", "lccn"),
    ("id.loc.gov/authorities/subjects/", "lccn"), ("id.loc.gov/rwo/agents/", "lccn"),
    ("id.loc.gov/authorities/genreForms/", "lccn"), ("id.loc.gov/authorities/performanceMediums/", "lccn"),
    ("orcid.org/", "orcid"), ("id.oclc.org/worldcat/entity/", "worldcat"), ("data.cerl.org/thesaurus/", "cerl"),
    ("musicbrainz.org/", "musicb"), ("www.bbc.co.uk/things/", "bbcth"), ("id.worldcat.org/fast/", "fast"),
    ("dbpedia.org/resource/", "dbpedia"), ("id.nlm.nih.gov/mesh/", "mesh"),
    ("www.findagrave.com/memorial/", "findagr"), ("edits.nationalmap.gov/apps/gaz-domestic/public/summary/", "gnis"),
    ("geogratis.gc.ca/services/geoname/en/geonames/", "cgndb"),
]


def main():
    data = Path(data_dir(sys.argv))
    out = Path(sys.argv[2] if len(sys.argv) > 2 else Path(__file__).resolve().parent.parent / "config" / "URIsAndMore.cfg")
    with open(data / "codelists/identifier-sources.tsv", encoding="utf-8") as f:
        codes = {row["code"] for row in csv.DictReader(f, delimiter="\t")} | NAMED
    with open(data / "vocabularies/wikidata-properties.tsv", encoding="utf-8") as f:
        props = {row["label"]: row["id"] for row in csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE)}
    lines = ["# Generated by tools/gen_uris_config.py from codelists/identifier-sources.tsv and "
             "vocabularies/wikidata-properties.tsv of the shared data; the source of each URI form is the "
             "comment above its rules.",
             "[ExternalNameToSubfield2Code]"]
    lines += [f"{short}={code}" for short, code in EXTERNAL if code in codes]
    lines += ["", "[Field024Subfield2ToURI]"]
    for code, quit_on_first, groups, source in sorted(TABLE):
        if code not in codes:
            continue
        lines.append(f"# {code}: {source}")
        if quit_on_first:
            lines.append(f"{code}_QuitOnFirst=True")
        for n, (label, rules) in enumerate(groups, 1):
            for m, rule in enumerate(rules, 1):
                lines.append(f"{code}_{n}_{m}={' '.join(rule)}")
            if label:
                if label not in props:
                    raise SystemExit(f"no property labelled {label!r}")
                lines.append(f"{code}_{n}_PCode={props[label]}")
    lines += ["", "[URIStemToSubfield2Code]"]
    n = 0
    for stem, code in STEMS:
        if code in codes:
            n += 1
            lines.append(f"{n}={stem} {code}")
    out.write_text("\r\n".join(lines) + "\r\n", encoding="utf-8", newline="")


if __name__ == "__main__":
    main()
