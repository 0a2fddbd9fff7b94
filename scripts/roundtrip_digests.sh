#!/bin/sh
# roundtrip_digests.sh MARC_ROUNDTRIP [FIXTURES_DIR]: runs the round-trip driver over every
# file under the fixtures folder in each of its four forms (as read, --utf8, --marc8,
# --xml) and prints one line per run: form, file, exit code, SHA-256 of standard output,
# SHA-256 of standard error. Two builds write the same records exactly when their lines
# are equal:
#   scripts/roundtrip_digests.sh build-rel/bin/marc_roundtrip | diff <(sed 1d tests/fixtures/roundtrip_digests.tsv) -
# The committed list (its first line says where it comes from) is the driver's own output,
# kept as a guard against unintended change; regenerate it only when a change to the
# output is intended.
set -u
# The runs happen inside the fixtures folder: a driver named by a relative path is taken
# from where the script was started.
case $1 in
    /*) bin=$1 ;;
    */*) bin=$PWD/$1 ;;
    *) bin=$1 ;;
esac
dir=${2:-$(dirname "$0")/../tests/fixtures}
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
cd "$dir" || exit 2
find . -type f ! -name roundtrip_digests.tsv | LC_ALL=C sort | while read -r file; do
    for form in plain --utf8 --marc8 --xml; do
        if [ "$form" = plain ]; then
            "$bin" "$file" >"$tmp/out" 2>"$tmp/err"
        else
            "$bin" "$form" "$file" >"$tmp/out" 2>"$tmp/err"
        fi
        rc=$?
        # A record read from MARCXML gets the time of the run in its 005: masked.
        out=$(LC_ALL=C sed -E 's/20[0-9]{12}\.0/YYYYMMDDhhmmss.0/g' "$tmp/out" | sha256sum | cut -c1-64)
        err=$(sha256sum <"$tmp/err" | cut -c1-64)
        printf '%s\t%s\t%s\t%s\t%s\n' "$form" "$file" "$rc" "$out" "$err"
    done
done
