/* Captures the frames a generated node sends. Each frame is its own heap
 * block of exactly its size, so AddressSanitizer sees any write past it. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "fd_can.h"

int fd_can_stub_no_free_frame = 0;

fd_can_q_msg_t *fd_can_alloc_tx_msg(void) {
  if (fd_can_stub_no_free_frame) {
    return NULL;
  }
  fd_can_q_msg_t *msg = malloc(sizeof *msg);
  if (msg == NULL) {
    abort();
  }
  memset(msg, 0xa5, sizeof *msg);
  return msg;
}

void fd_can_write(fd_can_q_msg_t *msg, uint8_t mask) {
  printf("frame %08x %08x %u ", (unsigned)msg->id, (unsigned)msg->length, (unsigned)mask);
  for (size_t i = 0; i < sizeof msg->data; i++) {
    printf("%02x", msg->data[i]);
  }
  printf("\n");
  free(msg);
}
