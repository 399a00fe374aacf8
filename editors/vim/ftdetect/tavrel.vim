" Definition files of tavrelgen.
autocmd BufNewFile,BufRead *.tavrel setfiletype tavrel
