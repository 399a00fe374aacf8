/* Input present before the run; files/h.h expects the same text. */
old header
