#!/usr/bin/env bash
# Every path of the repository that a README names exists: in README.md,
# docs/*.md and every README.md under src/, a word that starts with one of
# the repository's top folders (src/wire/README.md, `tests/e2e/cases/`),
# the target of every relative Markdown link, and in a README of src/ the
# files its table names. Braces are expanded
# (src/codegen/{dbc,doc}); a word with a placeholder (<target>, NAME)
# or under a folder the build makes (build/, out/) is no path of the
# repository.
# Usage: readme_paths_test.sh SOURCE_DIR WORK_DIR
set -uo pipefail
src=$(cd "$1" && pwd) && mkdir -p "$2" && work=$(cd "$2" && pwd) && cd "$src" || exit 1
shopt -s globstar nullglob

tops='src|tests|docs|examples|editors|cmake|man|bench|fuzz|tools'
for readme in README.md docs/*.md src/**/README.md; do
    dir=$(dirname "$readme")
    {
        # Words that start with a top folder, up to a character no path holds.
        grep -oE "(^|[^A-Za-z0-9_./-])($tops)/[A-Za-z0-9_./{},<>*-]*" "$readme" |
            sed -E 's/^[^A-Za-z]//; s/[.,]+$//' | sed 's/^/root /'
        # In a README of src/, the files of its table, beside it
        # (`commands.*`, `dbc.cpp`).
        if [[ $readme == src/* ]]; then
            grep -E '^\| `' "$readme" | cut -d'|' -f2 | grep -oE '`[^`]+\.[^`]+`' | tr -d '`' |
                sed 's/^/here /'
        fi
        # Relative link targets, without an anchor.
        grep -oE '\]\([^)#: ]+(#[^)]*)?\)' "$readme" |
            sed -E 's/^\]\(//; s/\)$//; s/#.*//' | sed 's/^/here /'
    } | sort -u | while read -r base word; do
        [[ $word =~ ^[A-Za-z0-9_./{},*-]+$ && $word != *NAME* ]] || continue
        # Only letters, digits and _./{},*- are left: eval expands the braces
        # and the globs (of the table's files) and nothing else.
        [[ $base == here ]] && word=$dir/$word
        for path in $(eval "echo $word"); do
            [[ -e $path ]] || echo "$readme: '$word' names $path, which does not exist"
        done
    done
done >"$work/missing.txt"
cat "$work/missing.txt"
[[ ! -s $work/missing.txt ]]
