" Definition files of tavrelgen: # comments, and :make runs tavrel check.
if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1

setlocal commentstring=#\ %s comments=:#
compiler tavrel
let b:undo_ftplugin = 'setlocal commentstring< comments< makeprg< errorformat<'
