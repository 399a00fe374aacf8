/* The firmware of the quick start's motor node, as small as links: it
 * handles the two messages it receives and starts as node 1. */
#include "motor_tavrel.h"

void handle_message_DriveCommand(const message_DriveCommand *const m) { (void)m; }

void handle_message_PowerLimit(const message_PowerLimit *const m) { (void)m; }

int main(void) {
  init_tavrel(1);
  return 0;
}
