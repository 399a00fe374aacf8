#!/usr/bin/env bash
# :make in Vim with editors/vim installed (the ftplugin sets the compiler
# tavrel): runs the built tavrel check on check_sample.tavrel and fills
# the quickfix list with its findings, as FILE:LINE:COL:TYPE:TEXT, the
# source and caret lines left out, a finding without a file kept.
# Usage: vim_make_test.sh SOURCE_DIR WORK_DIR TAVREL
set -euo pipefail
src=$1 work=$2 tavrel=$3

if ! command -v vim >/dev/null; then
  echo "SKIPPED: vim is not installed (make deps installs it)" >&2
  exit 77
fi

rm -rf "$work" && mkdir -p "$work/home/.vim" "$work/bin"
cp -R "$src/editors/vim/." "$work/home/.vim/"
ln -s "$tavrel" "$work/bin/tavrel"
cp "$src/tests/editors/check_sample.tavrel" "$work/"
printf 'filetype plugin on\n' >"$work/vimrc"
cat >"$work/make.vim" <<'VIM'
let s:default = &l:makeprg
" A -receive list as the compiler file shows, with a name that is no message.
setlocal makeprg=tavrel\ check\ -receive\ Nope\ %:S
silent make
let s:out = ['makeprg=' . s:default]
for s:e in getqflist()
  call add(s:out, printf('%s:%d:%d:%s:%s', bufname(s:e.bufnr), s:e.lnum, s:e.col, s:e.type, s:e.text))
endfor
call writefile(s:out, 'quickfix.out')
qall!
VIM
cd "$work"
HOME=$work/home PATH=$work/bin:$PATH timeout 60 \
  vim -N -u vimrc -i NONE -es -S make.vim check_sample.tavrel </dev/null >/dev/null
diff -u - quickfix.out <<'WANT'
makeprg=tavrel check %:S
check_sample.tavrel:4:2:w:struct 'P' already has a member 'x': the generated C does not compile (a duplicate member); rename one [-Wduplicate-field]
check_sample.tavrel:3:2:n:the first 'x' is here
check_sample.tavrel:6:18:w:value '300' of enumerator 'A' does not fit uint8, the base type of enum 'E' (at most 255): it is sent as 44; choose a wider base type or a smaller value [-Wenum-value-cut]
check_sample.tavrel:6:8:n:enum 'E' is sent as uint8 here
:0:0:e:-receive names 'Nope', which is no message
WANT
