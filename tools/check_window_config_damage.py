#!/usr/bin/env python3
"""Damages each configuration file the main window reads, one way at a time, and checks that
the window's modify road either gives the output of the undamaged run or names the file.

usage: check_window_config_damage.py [--jobs N] [--files NAME,...] [--sample N [--whole NAME,...]]
                                     [--marcdump PATH] SESSION_SCRIPT CONFIG MODIFY_SCRIPT

MODIFY_SCRIPT is a program script of the modify road (File, Open of records, the opening's
validation and changes, File, Save, the saved file as yaz-marcdump reads it). For every file
the window reads on that road (every file of the top of CONFIG but those no code reads and
those only other commands read, and the first romanization language file) and every damage the validator's damage table makes
(check_config_damage_table.py), session_script runs MODIFY_SCRIPT on a copy of CONFIG with
that one damage, the damage made by the script's own "config" commands and every notice
answered ("messages ok"). A case passes when
- the run ends within its time with no crash (status 0, or 1 with the reason named), and
- its output equals the undamaged run's, or what the run printed (the notices shown in the
  dialogs, the messages, or the reason it stopped) names the file and, for a damage inside a
  row, the row's line ("line N") or that the file is cut short.
With --sample N each file takes N of the damages only, in turn (the first file the first N,
the next file the N after them, and so on round the list), so that every damage still meets
some files in a run a fraction of the whole table's time; the files of --whole take every
damage. A changed result with nothing naming the file is the fault this table looks for. One line is
printed for each failing case, then the counts: "same" (the output did not change), "named"
(a notice or the changed output named the file). Exit status 1 when any case fails.
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_config_damage_table import FILE_DAMAGES, ROW_DAMAGES, damaged_content, report_cases  # noqa: E402

TIMEOUT = 180

# Files of the shipped folder no code of the program reads: the holdings tag tables (the
# validator reads the authority and bibliographic ones only).
UNREAD = {"hmarc%dxx.cfg" % n for n in range(10)} | {"hmarcfix.cfg"}
# What the validator writes into a folder it reads (its compressed tables and stanzas): not
# shipped, and made again when damaged.
WRITTEN = {"CTTagTableC.txt", "FfdStanzas.cfg"}
# Files the start-up and the modify road do not open (traced: the files of the run's copy
# opened for reading), read by other commands only: the RDA assistant's $c term lists and
# conference words, the music commands' lists, the 781 and UNIMARC tables, the Wikidata
# labels, the web verifier's replacements.
OTHER_COMMANDS = {"ComposerThematic.Authorized.txt", "ConferenceWords.txt", "ConfigurationFile781.txt",
                  "ISO3166.cfg", "Music6xxTo655.txt", "RdaSubfieldC.AsIsAllTypes.txt", "RdaSubfieldC.Comma.Part2.txt",
                  "RdaSubfieldC.Parens.Part2.txt", "RdaSubfieldCConfig.NoParensAllTypes.txt",
                  "RdaSubfieldCConfig.NoParensForename.txt", "RdaSubfieldCConfig.ParensAllTypes.txt",
                  "VerificationReplacements.cfg", "WikimediaPLabels.3.txt"}

# The script's own commands for the damages that replace the file.
FILE_COMMANDS = {"missing": "config missing %s", "a folder": "config folder %s", "a named pipe": "config pipe %s",
                 "/dev/zero": "config link %s /dev/zero"}


def window_files(config):
    names = sorted(n for n in os.listdir(config)
                   if os.path.isfile(os.path.join(config, n)) and n not in UNREAD | OTHER_COMMANDS | WRITTEN)
    languages = sorted(n for n in os.listdir(os.path.join(config, "romanization")) if n.lower().endswith(".cfg"))
    return names + ["romanization/" + languages[0]]


MARCDUMP = []


def run(program, config, script, scratch):
    tmp = tempfile.mkdtemp(prefix="tmp-", dir=scratch)
    env = dict(os.environ, TMPDIR=tmp, QT_QPA_PLATFORM="offscreen")
    env.pop("XDG_CONFIG_HOME", None)  # a fresh settings folder for every run
    try:
        done = subprocess.run([program, "--config", config] + MARCDUMP + [script], env=env, capture_output=True, timeout=TIMEOUT,
                              stdin=subprocess.DEVNULL)
        return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")
    except subprocess.TimeoutExpired:
        return None, "", ""
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def case_script(folder, road, name, damage, config):
    """The script of one case (in its own folder, with the damaged file beside it); the
    1-based line damaged, or None."""
    line = None
    lines = ["messages ok"]
    if damage in FILE_COMMANDS:
        lines.append(FILE_COMMANDS[damage] % name)
    else:
        with open(os.path.join(config, name), "rb") as f:
            made = damaged_content(f.read(), damage)
        if made is None:
            return None, None
        damaged = os.path.join(folder, "damaged.cfg")
        with open(damaged, "wb") as f:
            f.write(made[0])
        line = made[1]
        lines.append("config file %s %s" % (name, damaged))
    script = os.path.join(folder, "case.script")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n" + road)
    return script, line


def one_case(program, config, road, scratch, name, damage, control):
    folder = tempfile.mkdtemp(prefix="case-", dir=scratch)
    try:
        script, line = case_script(folder, road, name, damage, config)
        case = "%s, %s" % (name, damage)
        if script is None:
            return case, "not made", "the file has no data row"
        status, out, err = run(program, config, script, scratch)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    if status is None:
        return case, "fail", "no end within %d s" % TIMEOUT
    if status not in (0, 1):
        return case, "fail", "status %d: %s" % (status, err.strip()[-300:])
    base = os.path.basename(name).lower()
    named = [text for text in (out + "\n" + err).splitlines() if base in text.lower()]
    if line is not None:
        named = [text for text in named if ("line %d" % line) in text or "cut short" in text]
    if status == 0 and out == control:
        return case, ("named" if named else "same"), ""
    if named:
        return case, "named", ""
    changed = [text for text in out.splitlines() if text not in control.splitlines()]
    why = "; ".join(changed[:3]) or "lines lost"
    if status == 1:
        why = "stopped: " + " ".join(err.strip().splitlines()[:2])[:300]
    return case, "fail", "result changed without naming the file%s: %s" % (
        "" if line is None else " and line %d" % line, why)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--files", default="", help="the configuration files to damage, parted by commas")
    parser.add_argument("--sample", type=int, default=0, help="damages a file takes, in turn (0: all)")
    parser.add_argument("--whole", default="", help="files that take every damage, parted by commas")
    parser.add_argument("--marcdump", default="", help="the yaz-marcdump the road's marcdump runs")
    parser.add_argument("program")
    parser.add_argument("config")
    parser.add_argument("script")
    args = parser.parse_args()
    if args.marcdump:
        MARCDUMP.extend(["--marcdump", args.marcdump])
    config = os.path.abspath(args.config)
    files = [f for f in args.files.split(",") if f] or window_files(config)
    with open(args.script) as f:
        road = f.read()
    started = time.time()
    with tempfile.TemporaryDirectory(prefix="daro-window-config-damage-") as scratch:
        control_script = os.path.join(scratch, "control.script")
        with open(control_script, "w") as f:
            f.write("messages ok\n" + road)
        status, control, err = run(args.program, config, control_script, scratch)
        if status != 0 or "-- VALIDATION --" not in control:
            print("the run with the shipped configuration ended with status %s:\n%s\n%s" % (status, control, err))
            return 1
        if "message " in control:
            print("the run with the shipped configuration shows a notice:\n%s" % control)
            return 1
        damages = ROW_DAMAGES + FILE_DAMAGES
        whole = [f for f in args.whole.split(",") if f]
        cases = []
        turn = 0
        for name in files:
            if args.sample and name not in whole:
                cases += [(name, damages[(turn + k) % len(damages)]) for k in range(args.sample)]
                turn += args.sample
            else:
                cases += [(name, damage) for damage in damages]
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(one_case, args.program, config, road, scratch, n, d, control) for n, d in cases]
            results = [future.result() for future in futures]
    return report_cases(results, lambda counts: "%d files, %d cases: %d same, %d named, %d not made (no data row), "
                        "in %.0f s" % (len(files), len(results), counts.get("same", 0), counts.get("named", 0),
                                       counts.get("not made", 0), time.time() - started))


if __name__ == "__main__":
    sys.exit(main())
