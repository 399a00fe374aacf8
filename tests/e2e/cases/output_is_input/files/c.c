/* Text expected in c.c after the run, equal to its input. */
old source
