/* Text expected in h.h after the run, equal to its input. */
old header
