#!/usr/bin/env python3
"""Runs music_fields over one music record with and without --host against the loopback
web double and checks what the look-ups add.

usage: check_music_fields_lookups.py MUSIC_FIELDS WEB_DOUBLE ROUTES

The record has a 650 with a $z pair (a 370 once the place is found in the names) and a
"Personal narratives" subdivision (a 655 and a 386 once the demographic term is found).
Without --host no request is made and neither field is offered; with it both are, from
the double's answers. The run keeps to a settings folder of its own: a user's stored
service address (an unreachable one) is neither used nor changed, and nothing is left in
the temporary folder. Exit status 1 on any difference.
"""
import os
import subprocess
import sys
import tempfile

RECORD = """<?xml version="1.0" encoding="UTF-8"?>
<collection xmlns="http://www.loc.gov/MARC21/slim">
<record>
  <leader>00000ncm a2200000 a 4500</leader>
  <controlfield tag="001">music-lookups-1</controlfield>
  <controlfield tag="008">200101s2020    mau|||| |||||||||||| eng d</controlfield>
  <datafield tag="245" ind1="0" ind2="0"><subfield code="a">Songs of Boston.</subfield></datafield>
  <datafield tag="650" ind1=" " ind2="0"><subfield code="a">Songs</subfield><subfield code="z">Massachusetts</subfield><subfield code="z">Boston.</subfield></datafield>
  <datafield tag="650" ind1=" " ind2="0"><subfield code="a">Folk songs, German</subfield><subfield code="v">Personal narratives, German.</subfield></datafield>
</record>
</collection>
"""

WITHOUT = [
    "record 1: 382   $asinger$2lcmpt",
    "record 1: 655 7$aSongs$2lcgft",
    "record 1: 655 7$aFolk songs$2lcgft",
]
WITH = [
    "record 1: 382   $asinger$2lcmpt",
    "record 1: 655 7$aSongs$2lcgft",
    "record 1: 370  $gBoston (Mass.)$2naf",
    "record 1: 655 7$aFolk songs$2lcgft",
    "record 1: 655 7$aPersonal narratives$2lcgft",
    "record 1: 386  $aGermans$2lcdgt",
]
REQUESTS = [
    "/search/?q=aLabel:%22boston%20mass%22&q=scheme:http://id.loc.gov/authorities/names",
    "/n79045553/marcxml",
    "/search/?q=aLabel:%22germans%22&q=scheme:http://id.loc.gov/authorities/demographicTerms",
    "/authorities/demographicTerms/dg2015060359.marcxml.xml",
]
USER_SETTINGS = "[WebServices]\nLcLinkedData=http://127.0.0.1:9\nLcPermalink=http://127.0.0.1:9\n"

failures = []


def expect(what, got, wanted):
    if got != wanted:
        failures.append("%s:\n  got    %r\n  wanted %r" % (what, got, wanted))


def main():
    driver, double, routes = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as work:
        record = os.path.join(work, "music.xml")
        with open(record, "w", encoding="utf-8") as f:
            f.write(RECORD)
        config = os.path.join(work, "config")
        os.makedirs(os.path.join(config, "DaroridudAvirad"))
        stored = os.path.join(config, "DaroridudAvirad", "DaroridudAvirad.ini")
        with open(stored, "w", encoding="utf-8") as f:
            f.write(USER_SETTINGS)
        scratch = os.path.join(work, "tmp")
        os.makedirs(scratch)
        env = dict(os.environ, XDG_CONFIG_HOME=config, HOME=work, TMPDIR=scratch)
        log = os.path.join(work, "requests.log")
        server = subprocess.Popen([sys.executable, double, "0", routes, "--log", log], stdout=subprocess.PIPE)
        try:
            port = int(server.stdout.readline())
            host = "http://127.0.0.1:%d/" % port

            def run(*args):
                done = subprocess.run([driver, *args], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                      timeout=120)
                return done.returncode, done.stdout.decode("utf-8").splitlines()

            code, lines = run(record)
            expect("exit status without a host", code, 0)
            expect("lines without a host", lines, WITHOUT)
            expect("requests without a host", os.path.exists(log), False)

            code, lines = run("--host", host, record)
            expect("exit status with the host", code, 0)
            expect("lines with the host", lines, WITH)
            asked = []
            if os.path.exists(log):
                with open(log, encoding="utf-8") as f:
                    asked = [line.split("\t")[0] for line in f.read().splitlines()]
            expect("requests with the host", asked, REQUESTS)

            code, _ = run("--host", "file:///etc/passwd", record)
            expect("exit status for a host that is not http", code, 2)
        finally:
            server.terminate()
            server.wait()
        with open(stored, encoding="utf-8") as f:
            expect("the user's stored settings", f.read(), USER_SETTINGS)
        expect("left in the temporary folder", os.listdir(scratch), [])
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
