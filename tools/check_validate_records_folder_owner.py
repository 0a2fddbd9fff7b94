#!/usr/bin/env python3
"""Checks that validate_records works only in a working folder of the user's own.

usage: check_validate_records_folder_owner.py VALIDATE_RECORDS CONFIG RECORDS

validate_records copies CONFIG into a working folder of a name known in advance under the
temporary directory (TMPDIR). A first run must make it for the user alone (owned by the
user, mode 0700); a later run must refuse, with status 1 and a message naming the folder,
a link standing in its place, a folder open to other accounts and, when run as root (who
can give a folder away), a folder another account owns; and it must read no record then.
The run keeps to a temporary directory of its own, removed at the end.
"""
import glob
import os
import shutil
import stat
import subprocess
import sys
import tempfile


def run(program, config, records, tmp):
    env = dict(os.environ, TMPDIR=tmp)
    return subprocess.run([program, "--config", config, records], env=env, capture_output=True, timeout=300)


def main():
    program, config, records = sys.argv[1:4]
    failures = []
    with tempfile.TemporaryDirectory(prefix="daro-folder-owner-") as scratch:
        tmp = os.path.join(scratch, "tmp")
        os.mkdir(tmp)
        done = run(program, config, records, tmp)
        if done.returncode != 0:
            failures.append("the first run ended with status %d" % done.returncode)
        folders = glob.glob(os.path.join(tmp, "daro-validate-records-*"))
        if len(folders) != 1:
            print("expected one working folder, found %d" % len(folders))
            return 1
        work = folders[0]
        made = os.lstat(work)
        if made.st_uid != os.geteuid() or stat.S_IMODE(made.st_mode) != 0o700:
            failures.append("the working folder was made with owner %d and mode %o, not the user's own with 700"
                            % (made.st_uid, stat.S_IMODE(made.st_mode)))
        # Another account's tables, where a link or a folder not the user's own would lead.
        theirs = os.path.join(scratch, "theirs")
        shutil.copytree(work, theirs)

        def refused(case, expected):
            done = run(program, config, records, tmp)
            message = done.stderr.decode("utf-8", "replace")
            if done.returncode != 1 or work not in message or expected not in message or b"record 1" in done.stdout:
                failures.append("%s: status %d, message %r" % (case, done.returncode, message.strip()))

        shutil.rmtree(work)
        os.symlink(theirs, work)
        refused("a link in place of the working folder", "is a link")
        os.remove(work)

        os.rename(theirs, work)
        os.chmod(work, 0o777)
        refused("a working folder open to other accounts", "may be read or written by other accounts (mode 0777)")
        os.chmod(work, 0o700)

        if os.geteuid() == 0:
            os.chown(work, 4242, 4242)
            refused("a working folder of another account", "belongs to another account (user 4242)")
            os.chown(work, 0, 0)
        else:
            print("not run as root: a folder of another account is not made")

        done = run(program, config, records, tmp)
        if done.returncode != 0 or b"record 1" not in done.stdout:
            failures.append("the folder made the user's own again was not used (status %d)" % done.returncode)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
