#!/bin/sh
# Runs two builds of validate_records over the same files, in report mode and in change
# mode with --write, and tells every file whose standard output, standard error, exit
# status or written file differs between them.
#   bench/compare_validate_outputs.sh BEFORE_BIN AFTER_BIN CONFIG_DIR FILE...
# Both are given the same configuration folder (--config) and write to the same name,
# so that only the program differs. Exit status 1 when any run differs.
set -u
before=$1 after=$2 config=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=0 differ=0
for file in "$@"; do
    for mode in report change; do
        for side in before after; do
            if [ "$side" = before ]; then bin=$before; else bin=$after; fi
            rm -f "$work/out.mrc" "$work/$side.mrc"
            if [ "$mode" = report ]; then
                "$bin" --config "$config" "$file" > "$work/$side.out" 2> "$work/$side.err"
            else
                "$bin" --config "$config" --change --write "$work/out.mrc" "$file" \
                    > "$work/$side.out" 2> "$work/$side.err"
            fi
            echo $? > "$work/$side.rc"
            # Both write to one name: a message naming the written file is the same.
            if [ -f "$work/out.mrc" ]; then mv "$work/out.mrc" "$work/$side.mrc"; else : > "$work/$side.mrc"; fi
        done
        runs=$((runs + 1))
        for part in out err rc mrc; do
            if ! cmp -s "$work/before.$part" "$work/after.$part"; then
                echo "differs ($mode, $part): $file"
                differ=$((differ + 1))
            fi
        done
    done
done
echo "$runs runs of each build, $differ differences"
[ "$differ" -eq 0 ]
