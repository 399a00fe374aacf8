" Vim compiler file: tavrel check, the checker of tavrelgen's definition
" files. :make checks the current file and puts every error, warning and
" note in the quickfix list (type e, w or n). For definitions spread over
" several files, list them all, in tavrelgen's order:
"   :setlocal makeprg=tavrel\ check\ types.tavrel\ net.tavrel
" A -receive list goes before the files:
"   :setlocal makeprg=tavrel\ check\ -receive\ Status,Command\ %
if exists('current_compiler')
  finish
endif
let current_compiler = 'tavrel'

CompilerSet makeprg=tavrel\ check\ %:S
" The source line and the caret line under each finding are left out;
" a finding about no file ("tavrel check: error: ...") keeps its text.
CompilerSet errorformat=%f:%l:%c:\ %trror:\ %m,
      \%f:%l:%c:\ %tarning:\ %m,
      \%f:%l:%c:\ %tote:\ %m,
      \tavrel\ check:\ %trror:\ %m,
      \%-G%.%#
