#!/usr/bin/env bash
# Loads editors/vim in the installed Vim, installed both ways the README
# describes (copied into ~/.vim, and as a package), opens sample.tavrel
# and compares the syntax group of every run of text with vim_expected.txt.
# Usage: vim_syntax_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src=$1 work=$2
here=$src/tests/editors

if ! command -v vim >/dev/null; then
  echo "SKIPPED: vim is not installed (make deps installs it)" >&2
  exit 77
fi

rm -rf "$work" && mkdir -p "$work"
printf 'filetype on\nsyntax on\n' >"$work/vimrc"
mkdir -p "$work/copied/.vim" "$work/package/.vim/pack/tavrel/start"
cp -R "$src/editors/vim/." "$work/copied/.vim/"
cp -R "$src/editors/vim" "$work/package/.vim/pack/tavrel/start/tavrel"

status=0
for mode in copied package; do
  out=$work/$mode.out
  if ! HOME=$work/$mode TAVREL_VIM_OUT=$out timeout 60 \
      vim -N -u "$work/vimrc" -i NONE -es -S "$here/vim_dump.vim" "$here/sample.tavrel" \
      </dev/null; then
    echo "FAIL ($mode): vim stopped on an error while loading the syntax" >&2
    status=1
    continue
  fi
  if ! diff -u "$here/vim_expected.txt" "$out"; then
    echo "FAIL ($mode): highlighting differs from vim_expected.txt" >&2
    status=1
  fi
done
exit $status
