/* Node 5: sends its Status, then dispatches the frames it was given. */
#include "frames.h"

void handle_message_Command(const message_Command *const m) {
  printf("sensor: Command target (%d, %d), speed %u, gains %ld %ld\n", m->target.x, m->target.y,
         (unsigned)m->speed, (long)m->gains[0], (long)m->gains[1]);
}

int main(int argc, char **argv) {
  if (!open_output(argc, argv)) {
    return 2;
  }
  init_tavrel(5);
  message_Status status = {.mode = Run, .temperature = -40, .ok = true};
  send_message_Status(&status);
  return argc == 3 ? dispatch_file(argv[2]) : 0;
}
