/* Shared by the two node programs: frames go to the file named first on
 * the command line; the frames of the file named second, if any, are
 * dispatched to the node's handlers. */
#pragma once
#include <stdio.h>

#include "fd_can.h"
#include "node.h"

static int open_output(int argc, char **argv) {
  FILE *out = argc >= 2 ? fopen(argv[1], "w") : NULL;
  fd_can_set_output(out);
  return out != NULL;
}

/* 0 when every line was a frame, 1 otherwise. */
static int dispatch_file(const char *path) {
  FILE *in = fopen(path, "r");
  if (in == NULL) {
    return 1;
  }
  fd_can_q_msg_t msg;
  uint8_t mask;
  int got;
  while ((got = fd_can_read_frame(in, &msg, &mask)) == 1) {
    dispatch_message(msg.id, msg.data);
  }
  fclose(in);
  return got != 0;
}
