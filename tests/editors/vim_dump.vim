" Writes every run of text that has one syntax group, a line each, to
" $TAVREL_VIM_OUT: LINE:COL "TEXT" GROUP.
syntax on
set filetype=tavrel
let s:out = []
for s:lnum in range(1, line('$'))
  let s:line = getline(s:lnum)
  let s:col = 1
  while s:col <= len(s:line)
    let s:id = synID(s:lnum, s:col, 1)
    let s:start = s:col
    while s:col <= len(s:line) && synID(s:lnum, s:col, 1) == s:id
      let s:col += 1
    endwhile
    if s:id != 0
      call add(s:out, printf('%d:%d "%s" %s', s:lnum, s:start,
            \ strpart(s:line, s:start - 1, s:col - s:start), synIDattr(s:id, 'name')))
    endif
  endwhile
endfor
call add(s:out, 'filetype=' . &filetype . ' syntax=' . b:current_syntax)
call writefile(s:out, $TAVREL_VIM_OUT)
qall!
