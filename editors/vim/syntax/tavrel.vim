" Vim syntax file
" Language: tavrel message definitions (*.tavrel), read by tavrelgen

if exists("b:current_syntax")
  finish
endif

let s:cpo_save = &cpo
set cpo&vim

syntax case match
" Names may hold hyphens and slashes (struct-a is one name, not the
" keyword struct), so they count as keyword characters here.
syntax iskeyword 48-57,65-90,97-122,_,-,/

syntax keyword tavrelKeyword struct message enum
syntax keyword tavrelType bool int8 uint8 int16 uint16 int32 uint32

" A name character right before a number makes it part of a name (a0x1).
" Sourced identifier: the trailing s puts the node number in the low bits.
syntax match tavrelSourcedId "\%([A-Za-z0-9_/-]\)\@<!0x\x*s"
syntax match tavrelHexNumber "\%([A-Za-z0-9_/-]\)\@<!0x\x*\%(\x\|s\)\@!"
syntax match tavrelDecNumber "\%([A-Za-z0-9_/-]\)\@<!\%(0x\)\@!\d\+"

" After a closing brace only a keyword (which wins over a match) or a
" route tag may follow, on the same line or a later one; any other name
" there is refused by the tool.
syntax keyword tavrelRouteTag contained LEFT RIGHT
syntax match tavrelBadRouteTag "\%(}\_s*\)\@<=[A-Za-z][A-Za-z0-9_/-]*" contains=tavrelRouteTag
syntax match tavrelDelimiter "[{}[\]]"

" The lexer reads nothing else: any other character outside a comment is
" an invalid token, and so is an underscore, hyphen or slash that does not
" continue a name.
syntax match tavrelError "[^A-Za-z0-9_/#{}[\] \t\r-]"
syntax match tavrelError "\%([A-Za-z0-9_/-]\)\@<![_/-]"

syntax keyword tavrelTodo contained TODO FIXME XXX
syntax match tavrelComment "#.*$" contains=tavrelTodo,@Spell

highlight default link tavrelKeyword Keyword
highlight default link tavrelType Type
highlight default link tavrelSourcedId Special
highlight default link tavrelHexNumber Number
highlight default link tavrelDecNumber Number
highlight default link tavrelRouteTag Label
highlight default link tavrelBadRouteTag Error
highlight default link tavrelDelimiter Delimiter
highlight default link tavrelError Error
highlight default link tavrelTodo Todo
highlight default link tavrelComment Comment

let b:current_syntax = "tavrel"

let &cpo = s:cpo_save
unlet s:cpo_save
