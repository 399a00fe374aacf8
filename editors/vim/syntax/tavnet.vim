" Vim syntax file
" Language: tavrel network files (*.tavnet): node NAME NUMBER { receive ... send ... }

if exists("b:current_syntax")
  finish
endif

let s:cpo_save = &cpo
set cpo&vim

syntax case match
" Message names may hold hyphens and slashes, as in the definitions.
syntax iskeyword 48-57,65-90,97-122,_,-,/

syntax keyword tavnetKeyword node
syntax keyword tavnetList receive send
" The node number, 0 to 15; a larger one is refused by tavrel check.
syntax match tavnetNumber "\%([A-Za-z0-9_/-]\)\@<!\d\+\%([A-Za-z0-9_/-]\)\@!"
syntax match tavnetDelimiter "[{}]"
" Nothing else is a token: any other character outside a comment is refused.
syntax match tavnetError "[^A-Za-z0-9_/#{} \t\r-]"

syntax keyword tavnetTodo contained TODO FIXME XXX
syntax match tavnetComment "#.*$" contains=tavnetTodo,@Spell

highlight default link tavnetKeyword Keyword
highlight default link tavnetList Statement
highlight default link tavnetNumber Number
highlight default link tavnetDelimiter Delimiter
highlight default link tavnetError Error
highlight default link tavnetTodo Todo
highlight default link tavnetComment Comment

let b:current_syntax = "tavnet"

let &cpo = s:cpo_save
unlet s:cpo_save
