/* Input present before the run; files/c.c expects the same text. */
old source
