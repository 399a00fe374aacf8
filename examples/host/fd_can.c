/* Host stand-in for the FD-CAN driver: frames become text lines (see
 * fd_can.h). */
#include "fd_can.h"

#include <string.h>

static fd_can_q_msg_t frame;
static int frame_in_use;
static FILE *output;

fd_can_q_msg_t *fd_can_alloc_tx_msg(void) {
  if (frame_in_use) {
    return NULL;
  }
  frame_in_use = 1;
  /* The marshal functions leave the bytes between the payload and the
   * frame length alone; zeroing keeps stale bytes off the bus. */
  memset(&frame, 0, sizeof frame);
  return &frame;
}

void fd_can_write(fd_can_q_msg_t *msg, uint8_t mask) {
  FILE *out = output != NULL ? output : stdout;
  fprintf(out, "%08lx %u %lu", (unsigned long)msg->id, (unsigned)mask, (unsigned long)msg->length);
  for (unsigned i = 0; i < fd_can_dlc_bytes(msg->length); i++) {
    fprintf(out, " %02x", (unsigned)msg->data[i]);
  }
  fputc('\n', out);
  fflush(out);
  if (msg == &frame) {
    frame_in_use = 0;
  }
}

void fd_can_set_output(FILE *out) { output = out; }

int fd_can_read_frame(FILE *in, fd_can_q_msg_t *msg, uint8_t *mask) {
  char line[256];
  if (fgets(line, sizeof line, in) == NULL) {
    return 0;
  }
  unsigned long id, dlc;
  unsigned m;
  int used;
  if (sscanf(line, "%8lx %u %lu%n", &id, &m, &dlc, &used) != 3 || m > 3 || dlc > 15) {
    return -1;
  }
  memset(msg, 0, sizeof *msg);
  msg->id = (uint32_t)id;
  msg->length = (uint32_t)dlc;
  *mask = (uint8_t)m;
  const char *p = line + used;
  for (unsigned i = 0; i < fd_can_dlc_bytes(msg->length); i++) {
    unsigned byte;
    if (sscanf(p, " %2x%n", &byte, &used) != 1) {
      return -1;
    }
    msg->data[i] = (uint8_t)byte;
    p += used;
  }
  return strcmp(p, "\n") == 0 || *p == '\0' ? 1 : -1;
}

unsigned fd_can_dlc_bytes(uint32_t dlc) {
  static const unsigned bytes[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 20, 24, 32, 48, 64};
  return dlc < 16 ? bytes[dlc] : 0;
}
