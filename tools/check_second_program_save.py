#!/usr/bin/env python3
"""A second program starts while the first one's File, Save is under way, and both saves
keep their records.

usage: check_second_program_save.py SESSION_SCRIPT YAZ_MARCDUMP FIXTURES

Two runs of the program (session_script: the real window and its start-up sequence, each
with settings of its own) save into one output folder, with one output file for the
folder (OutputFileHandling 1). The first opens an LC name-title record and saves it; its
save is held ("pause save") once its temporary file is made and locked, before its content
is written. The second program then starts: its start-up clears the temporary files that
killed writes left in the folders it uses, the output folder among them. Once it is up the
first save goes on, and the second opens an IISG name record and saves it into the same
file. Passes when both programs end without a fault, the held temporary was still there when
the second was up, no temporary is left, and yaz-marcdump reads both records in the file
(by their 001), each once.
"""
import os
import subprocess
import sys
import tempfile
import time

WAIT = 120


def wait_for(path, process, what):
    began = time.time()
    while not os.path.lexists(path):
        if process.poll() is not None:
            out, err = process.communicate()
            raise SystemExit("the %s ended (status %s) before %s:\n%s\n%s" % (what, process.returncode, path,
                                                                             out.decode(), err.decode()))
        if time.time() - began > WAIT:
            process.kill()
            raise SystemExit("no %s after %d s" % (path, WAIT))
        time.sleep(0.02)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    program, marcdump, fixtures = sys.argv[1:]
    with tempfile.TemporaryDirectory(prefix="daro-second-program-") as scratch:
        out = os.path.join(scratch, "out")
        os.mkdir(out)
        ready, go, started = (os.path.join(scratch, n) for n in ("ready", "go", "started"))
        head = "option OutputFileHandling 1\noption ExeModeOutputFolder %s/\n" % out
        first = head + ("pause save %s %s\n" % (ready, go) +
                        "open %s/records/auth-lc-rda.mrc\npick 7\nmenu mnuFileSave\nprint status\n" % fixtures)
        second = head + ("print caption\nmake link %s /dev/null\n" % started +
                         "open %s/records/auth-subset100.mrc\npick 1\nmenu mnuFileSave\nprint status\n" % fixtures)
        scripts = []
        for name, text in (("first", first), ("second", second)):
            path = os.path.join(scratch, name + ".script")
            with open(path, "w") as f:
                f.write(text)
            scripts.append(path)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        env.pop("XDG_CONFIG_HOME", None)  # each run makes a settings folder of its own
        run = lambda script: subprocess.Popen([program, "--marcdump", marcdump, script], env=env,
                                              stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        one = run(scripts[0])
        wait_for(ready, one, "first program")
        with open(ready) as f:
            temporary = f.read().strip()
        if not os.path.exists(temporary):
            raise SystemExit("the held save's temporary %s is not there" % temporary)
        two = run(scripts[1])
        wait_for(started, two, "second program")
        kept = os.path.exists(temporary)
        open(go, "w").close()
        ends = []
        for process in (one, two):
            try:
                o, e = process.communicate(timeout=WAIT)
            except subprocess.TimeoutExpired:
                process.kill()
                o, e = process.communicate()
            ends.append((process.returncode, o.decode(), e.decode()))
        faults = []
        if not kept:
            faults.append("the second program's start-up removed the held save's temporary")
        for name, (status, o, e) in zip(("first", "second"), ends):
            if status != 0:
                faults.append("the %s program ended with status %s:\n%s\n%s" % (name, status, o, e))
            elif "Saved to" not in o:
                faults.append("the %s program's status line names no save:\n%s" % (name, o))
        left = [n for n in os.listdir(out) if ".daro-tmp." in n]
        if left:
            faults.append("temporaries left: %s" % ", ".join(left))
        files = [n for n in os.listdir(out) if n.endswith("mrc")]
        if len(files) != 1:
            faults.append("the output folder holds %s, not one output file" % (files or "nothing"))
        else:
            dump = subprocess.run([marcdump, os.path.join(out, files[0])], capture_output=True, text=True)
            ids = [line[4:].strip() for line in dump.stdout.splitlines() if line.startswith("001 ")]
            if sorted(ids) != ["IISGa11554924", "n82011242"]:
                faults.append("the output file holds the records %s, not n82011242 and IISGa11554924" % ids)
        for fault in faults:
            print("FAIL " + fault)
        if faults:
            return 1
        print("both saves kept: n82011242 (held while the second program started) and IISGa11554924")
        return 0


if __name__ == "__main__":
    sys.exit(main())
