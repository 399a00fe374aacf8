/* Node 1: answers every Status with a Command. */
#include "frames.h"

void handle_sourced_message_Status(const message_Status *const m, uint8_t source) {
  printf("controller: Status from node %u, mode %d, temperature %d, ok %d\n", (unsigned)source,
         (int)m->mode, m->temperature, (int)m->ok);
  message_Command command = {.target = {.x = 10, .y = -10}, .speed = 1000, .gains = {1, -2}};
  send_message_Command(&command);
}

int main(int argc, char **argv) {
  /* The output is opened before the count is checked, so a call without an input file still
     truncates it. Status 2 stays distinct from dispatch_file's 0 and 1. */
  if (!open_output(argc, argv) || argc != 3) {
    return 2;
  }
  init_tavrel(1);
  return dispatch_file(argv[2]);
}
