#include "node.h"

#include <stdio.h>
#include <string.h>

#include "fd_can.h"

/* Frames one per line, as the host fd_can_write prints them. */
static int receive(const struct node *node) {
  fd_can_q_msg_t frame;
  uint8_t mask;
  int got;
  /* dispatch_message does not know the length: fd_can_read_frame zeroes
   * the bytes after the payload. */
  while ((got = fd_can_read_frame(stdin, &frame, &mask)) == 1) {
    node->dispatch(frame.id, frame.data);
  }
  if (got < 0) {
    fprintf(stderr, "a line on standard input is not a frame\n");
    return 1;
  }
  return 0;
}

int node_main(int argc, char **argv, const struct node *node) {
  if (argc == 2 && (strcmp(argv[1], "tx") == 0 || strcmp(argv[1], "rx") == 0)) {
    /* Call init_tavrel before the first send: until then the node number
     * is -1 and a sourced identifier would go out as 0xffffffff. */
    node->init(node->number);
    if (argv[1][0] == 't') {
      node->transmit();
      return 0;
    }
    return receive(node);
  }
  fprintf(stderr, "usage: %s tx|rx\n", argv[0]);
  return 2;
}
