#!/usr/bin/env python3
"""web_digest reads its --settings file as the window reads its store: every service's
base in [WebServices] (here Wikidata, which no command-line switch names) and the options
of [General] (here Viaf670Retention: 0 keeps every source's 670, whether it contributes or
not; 2, the default, only the minimum of contributors), against the loopback web double.

    check_web_digest_settings.py WEB_DIGEST WEB_DOUBLE ROUTES
"""
import os
import subprocess
import sys
import tempfile


def digest(driver, work, settings, *arguments):
    path = os.path.join(work, "settings.ini")
    with open(path, "w", encoding="utf-8") as f:
        f.write(settings)
    done = subprocess.run([driver, "--settings", path] + list(arguments), capture_output=True, timeout=300,
                          env=dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config")))
    return done.returncode, done.stderr.decode("utf-8", "replace")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    driver, double, routes = sys.argv[1:]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        server = subprocess.Popen([sys.executable, double, "0", routes], stdout=subprocess.PIPE)
        try:
            host = "http://127.0.0.1:%d" % int(server.stdout.readline())
            code, told = digest(driver, work, "[WebServices]\nWikidata=%s\n" % host,
                                "--source", "Wikidata", "--text", "Q646148")
            if code != 0 or "+ 024 7  $aQ646148$2wikidata" not in told:
                failures.append("Wikidata from [WebServices] in --settings (exit %d):\n%s" % (code, told))
            counts = {}
            for retention in (0, 2):
                code, told = digest(driver, work, "[General]\nViaf670Retention=%d\nViafIgnoreLcInformation=True\n"
                                    "[WebServices]\nViaf=%s\n" % (retention, host),
                                    "--source", "VIAF", "--text", "17281333")
                counts[retention] = sum(1 for line in told.splitlines() if line.startswith("+ 670"))
                if code != 0:
                    failures.append("VIAF with Viaf670Retention=%d (exit %d):\n%s" % (retention, code, told))
            if not (counts[2] >= 1 and counts[0] > counts[2]):
                failures.append("670s kept by Viaf670Retention 0 and 2: %r" % counts)
        finally:
            server.terminate()
            server.wait()
    for failure in failures:
        print(failure)
    if not failures:
        print("web_digest read its settings as the window does")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
