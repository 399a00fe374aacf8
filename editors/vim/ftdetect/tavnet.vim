" Network files of tavrel: the nodes, their numbers, what each sends and receives.
autocmd BufNewFile,BufRead *.tavnet setfiletype tavnet
